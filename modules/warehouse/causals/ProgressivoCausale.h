#pragma once
// What the counter windows and the causal's counter page share: the company they work on and
// the links between counters and causals. Every value reaches the database bound.
#include <QString>

class CDatabase;
class CDorvoListCtrl;
class QLineEdit;
class QWidget;

namespace ProgressivoCausale {

// The company's short name and company name into the two edits (empty when there is no such
// company); false after showing a database error over owner.
bool MostraSocieta(QWidget* owner, CDatabase* database, long idSocieta, QLineEdit* nome,
                   QLineEdit* ragioneSociale);

// Links the counter of the company and year to the causal; database errors pass to the caller,
// whose transaction decides.
void Lega(CDatabase* database, const QString& idProgressivo, int anno, long idCausale, long idSocieta);

// "The counter is already linked to this causal".
QString GiaAssociato(const QString& idProgressivo);

// Drops the selected row of the list; without one, shows `avviso` over owner.
void TogliSelezionato(QWidget* owner, CDorvoListCtrl& list, const QString& avviso);

} // namespace ProgressivoCausale
