#pragma once
// The layout of the wizard's pages: the page's caption as its heading, then its content.
#include <QString>

class CDatabase;
class CExtComboBox;
class QVBoxLayout;
class QWidget;

namespace WzdConfInizLayout {
// Gives the page its caption and heading; the layout that the page's content goes into.
QVBoxLayout* Begin(QWidget* page, const QString& caption);
// A paragraph of explanation.
void AddText(QVBoxLayout* layout, QWidget* page, const QString& text);
// Fills the list with the NOME of every row of `table` (ID as item data), by NOME, and selects
// the row with ID 1, else the first. A database error is shown; the items read so far stay.
void CaricaNomi(QWidget* page, CDatabase* database, CExtComboBox* combo, const char* table);
// The chosen item's id (-1 for none) and name.
void LeggiScelta(const CExtComboBox* combo, long& id, QString& name);
// The name of the province with the abbreviation (bound, never put into the SQL text); false
// when there is none. Raises CDBException.
bool NomeProvincia(CDatabase* database, const QString& sigla, QString& name);
// The focus moved from `edit` to `button` (the abbreviation's check runs); `clicking` tells
// that the move comes from a mouse press on the button.
bool FocusToButton(QWidget* old, QWidget* now, QWidget* edit, QWidget* button, bool* clicking);
} // namespace WzdConfInizLayout
