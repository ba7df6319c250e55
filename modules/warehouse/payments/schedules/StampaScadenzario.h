#pragma once
// Printing a schedule's report (the schedule form or its instalment receipts) on a printer
// the user chose: the template under the configured report folder, the schedule's key as
// "parametro", the connection's DSN and, for the form, the precisions. The printer choice
// goes through one chooser, which tests replace with a file printer.
#include <QString>
#include <functional>
#include <memory>

class CDC;
class CDatabase;
class CDorvoReportEx;
class QWidget;

namespace StampaScadenzario {

using SelettoreStampante = std::function<std::unique_ptr<CDC>(CDorvoReportEx& report, QWidget* parent)>;
// The print dialog by default; an empty chooser puts the print dialog back.
void SetSelettoreStampante(SelettoreStampante selettore);
std::unique_ptr<CDC> SelezionaStampante(CDorvoReportEx& report, QWidget* parent);

// The configured report folder joined with the relative path ("\" read as "/").
QString PercorsoReport(const QString& relativo);

// Creates, finalises and prints one report for the schedule on the context; false (the
// user told) when the template cannot be created or finalised.
bool Stampa(QWidget* owner, CDatabase* database, const QString& percorso, long idScadenzario, CDC* dc,
            bool conPrecisioni);

} // namespace StampaScadenzario
