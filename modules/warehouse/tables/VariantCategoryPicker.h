#pragma once
// "..." beside the category combo of the variant windows: the category list of the
// classification (action "magazzino"/"listacategorie") as a picker; afterwards the combo is
// loaded again and, after OK, selects the chosen category. Without that list the user is told
// and the combo stays as it was. True when the combo was loaded again.
class CBeanComboCategoria;
class CDatabase;
class QWidget;

bool PickVariantCategory(QWidget* owner, CDatabase* database, CBeanComboCategoria& combo);
