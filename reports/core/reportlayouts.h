#pragma once
// Registers every report layout of the analysis reports with the layout registry.

namespace analysis {

void registerAnalysisLayouts();

} // namespace analysis
