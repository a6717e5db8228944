#pragma once

// Registers the cooperative's windows by class name.
void registerCooperativeWindows();
