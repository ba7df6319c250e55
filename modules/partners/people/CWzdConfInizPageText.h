#pragma once
// The layout of the wizard's pages: the page's caption as its heading, then its content.
#include <QString>
#include <functional>

class CDatabase;
class CExtComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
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
// A page's check refuses: the warning (owned by the page), the focus to the field (if any); -1, the
// answer of a refused "Avanti".
int Refuse(QWidget* page, const QString& text, QWidget* focus);
// The address controls of the site and collaborator pages, made in the page with the ids
// given in this order: abbreviation (2 characters), province name, province "...", zone,
// CAP, zone "..."; the names, zone and CAP are read-only and take no focus.
struct AddressControls {
    QLineEdit* sigla;
    QLineEdit* nomeProvincia;
    QPushButton* btnProvincia;
    QLineEdit* zona;
    QLineEdit* cap;
    QPushButton* btnZona;
};
AddressControls NewAddressControls(QWidget* page, const int (&ids)[6]);
// The address rows of the site and collaborator pages: the province (abbreviation, name,
// "...") and the postal zone (name, CAP, "..."). A click on the province's "..." opens the
// list (`openProvince`) whatever the abbreviation holds; Tab from a typed abbreviation to
// "..." runs `checkSigla`.
void AddAddressRows(QWidget* page, QFormLayout* form, const QString& provinceLabel, const QString& zoneLabel,
                    const AddressControls& a, std::function<void()> openProvince,
                    std::function<void()> openZone, std::function<void()> checkSigla);
// What a field asks of the user, shown by its label: required ("*", bold), one of two
// (partita IVA or codice fiscale: "°", bold) or optional (plain).
enum class Need { Required, EitherOr, Optional };
QString Label(const QString& text, Need need);
// Bolds the labels of the required and either/or fields of the form, and adds the legend
// under it (with the either/or line when `eitherOr`).
void MarkNeeds(QWidget* page, QFormLayout* form, QVBoxLayout* layout, bool eitherOr);
} // namespace WzdConfInizLayout
