#pragma once
// The company combo of the report-parameter dialogs: loaded on the company chosen before, or
// on the logged-in user's when none was chosen, so that a report never starts on no company.
class CBeanComboSocieta;

namespace ParserSocieta {

// Loads the combo (already bound to its control) and selects the company.
void CaricaSocieta(CBeanComboSocieta& bean);

} // namespace ParserSocieta
