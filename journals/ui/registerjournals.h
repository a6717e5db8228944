#pragma once

// Registers the windows of the cash book and cash journals by class name.
void registerJournalsWindows();
