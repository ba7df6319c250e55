/*
 * Prints a catalogue either as a preview through IDorvoPrint or directly through CDorvoReportEx.
 * Both routes begin with ScegliModello, which turns the user's choice into a title and a template
 * path, and both pass the list from Parametri before the report is created. The direct route also
 * needs a printer, from the print dialog or from a replacement function shared by the whole
 * program.
 */
#include "manager/catalogues/CStampaCatalogo.h"

#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/print/automation/IDorvoPrint.h"
#include "manager/catalogues/CDlgStampaCatalogo.h"
#include "platform/CDC.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportPaths.h"
#include <QPrintDialog>
#include <QPrinter>

namespace {

CStampaCatalogo::PrinterChooser& chooser() {
    // Built on first use, so setting it from another file's static initialisation is also
    // possible.
    static CStampaCatalogo::PrinterChooser s_chooser;
    return s_chooser;
}

// The dialog writes the user's choices into the printer it is given; cancelling drops that printer
// and returns null.
std::unique_ptr<QPrinter> askPrinter(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

} // namespace

void CStampaCatalogo::SetPrinterChooser(PrinterChooser value) {
    // An empty function brings back the print dialog, since Stampa tests the chooser before
    // calling it.
    chooser() = std::move(value);
}

QList<QPair<QString, QString>> CStampaCatalogo::Parametri(long idCatalogo) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CConfigAdministrator* config = app->GetConfig();
    QString foto;
    app->GetRegistry()->GetApplicationStringValue(QStringLiteral("Foto Dir"), foto);
    QList<QPair<QString, QString>> params = {
        {QStringLiteral("p_dsn"), app->GetConnection()->GetDefaultDSNString(QString())},
        {QStringLiteral("p_id_societa"), QString::number(app->GetUser()->GetIDSOCIETA())},
        {QStringLiteral("p_id_catalogo"), QString::number(idCatalogo)},
        {QStringLiteral("p_foto_dir"), foto.left(260)},
        {QStringLiteral("p_prec_sconti"), config->GetParam(QStringLiteral("precisione/sconti"))},
        {QStringLiteral("p_prec_iva"), config->GetParam(QStringLiteral("precisione/iva"))},
        {QStringLiteral("p_prec_prezzi"), config->GetParam(QStringLiteral("precisione/prezzi"))},
        {QStringLiteral("p_prec_totali"), config->GetParam(QStringLiteral("precisione/totali"))},
        {QStringLiteral("p_prec_quantita"), config->GetParam(QStringLiteral("precisione/quantita"))},
    };
    // Adds the labels of the article's additional fields, p_infonum1 to p_infonum5 and then
    // p_infostr1 to p_infostr5. With the nine entries above, the list holds 19 parameters.
    for (const char* kind : {"infonum", "infostr"})
        for (int i = 1; i <= 5; ++i) {
            const QString name = QString::fromLatin1(kind) + QString::number(i);
            params.append({QStringLiteral("p_") + name,
                           config->GetAdditionalParam(QStringLiteral("articolo"), name).m_strLabel});
        }
    return params;
}

bool CStampaCatalogo::ScegliModello(long tipo, QWidget* parent, CDatabase* database, Modello& modello) {
    // Only this copy of the pointer gets the default connection; the caller's stays null.
    if (!database)
        database = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    CDlgStampaCatalogo dialog(parent, database);
    dialog.m_nTipo = tipo;
    if (dialog.DoModal() != IDOK)
        return false;
    // OK in the dialog has already required a number of at least 1.
    modello.numero = dialog.m_nModello;
    QString report;
    bool found = false;
    try {
        CODBCRecordset row(database);
        row.setFilterParams({QVariant::fromValue<qlonglong>(modello.numero)});
        row.Open(CRecordset::forwardOnly, "SELECT PERCORSO, REPORT FROM INFO_STAMPA WHERE NUMERO = ?",
                 CRecordset::readOnly);
        if (!row.IsEOF()) {
            found = true;
            modello.titolo = row.Field("PERCORSO").AsString();
            report = row.Field("REPORT").AsString();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    // Reached when the row has gone since the dialog listed it, or when it names no template.
    if (!found || report.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Modello di stampa %1 non trovato.").arg(modello.numero), MB_ICONEXCLAMATION);
        return false;
    }
    // The stored name is read with "\" as a separator and never leads out of the folder.
    modello.percorso = ReportPaths::JoinChecked(ReportPaths::ReportFolder(), report);
    // An empty path is how JoinChecked's refusal shows here.
    if (modello.percorso.isEmpty()) {
        AfxMessageBox(QStringLiteral("Il modello di stampa \"%1\" non si trova nella cartella dei report.").arg(report),
                      MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CStampaCatalogo::Anteprima(long idCatalogo, long tipo, QWidget* parent, CDatabase* database) {
    Modello modello;
    if (!ScegliModello(tipo, parent, database, modello))
        return false;
    // Set after the model dialog has closed, so the wait cursor covers only the report's work.
    const CWaitCursor wait;
    IDorvoPrint print;
    // Still null if the caller gave none, and then nothing is set on the print object.
    if (database)
        print.SetDatabase(database);
    CDorvoAutomationException error;
    // A failure to start is returned through the error object, while the calls that follow report
    // theirs by throwing; hence the two separate ways of handling them.
    if (!print.CreateDispatch(QStringLiteral("DorvoPrint.Document"), &error)) {
        AfxMessageBox(error.m_strDescription.left(1024), MB_ICONWARNING);
        return false;
    }
    try {
        print.SetReportTitle(modello.titolo);
        for (const auto& [name, value] : Parametri(idCatalogo))
            print.SetParam(name, value);
        print.Create(modello.percorso);
        print.Finalize();
        print.SetVisible(true);
    } catch (const CDorvoAutomationException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK);
        return false;
    }
    return true;
}

bool CStampaCatalogo::Stampa(long idCatalogo, long tipo, QWidget* parent, CDatabase* database) {
    Modello modello;
    if (!ScegliModello(tipo, parent, database, modello))
        return false;
    // The printer is asked for only once a usable template is known. A null one counts as
    // cancelled and ends without a message.
    std::unique_ptr<QPrinter> printer = chooser() ? chooser()(parent) : askPrinter(parent);
    if (!printer)
        return false;
    const CWaitCursor wait;
    CDorvoReportEx report;
    report.SetTitle(modello.titolo);
    for (const auto& [name, value] : Parametri(idCatalogo))
        report.SetParam(name, value);
    // Stays false unless every step succeeds, so one message covers a report not created, a
    // missing device context, and a failed layout or print.
    bool printed = false;
    if (report.CreateReport(modello.percorso)) {
        // Ownership of the printer passes to the device context here, so printer must not be used
        // afterwards.
        std::unique_ptr<CDC> dc = CDorvoReportEx::CreatePrinterDC(std::move(printer));
        // The order matters: the report is finalized on the same device context it is then printed
        // on, and the first failure skips the rest.
        printed = dc && report.Finalize(dc.get(), false) && report.PrintDirect(dc.get(), false);
    }
    if (!printed)
        AfxMessageBox(QStringLiteral("Stampa non riuscita."), MB_ICONEXCLAMATION);
    return printed;
}
