#pragma once

// Registers the analysis report windows by class name and their report layouts.
void registerReportsWindows();
