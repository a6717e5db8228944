#pragma once

// Registers the windows of the cash book and cash journals by class name, and hands the cash
// book's take-backs to the shift report and the journal list, which are built below it.
void registerJournalsWindows();
