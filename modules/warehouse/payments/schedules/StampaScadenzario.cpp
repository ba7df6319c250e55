/*
 * Prints one schedule report on a device context the caller already holds. The usual order is
 * SelezionaStampante once, PercorsoReport once, then Stampa for each schedule with the same
 * context. The printer chooser is the only state kept between calls and is shared by the whole
 * program; each Stampa builds its own report object, so parameters do not carry over from one
 * schedule to the next.
 */
#include "warehouse/payments/schedules/StampaScadenzario.h"

#include "data/core/CConfigReader.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/MessageBox.h"
#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"

namespace StampaScadenzario {

namespace {
// The function-local static is built on first use, so setting a chooser during program start-up
// does not depend on initialisation order across source files.
SelettoreStampante& selettore() {
    static SelettoreStampante s;
    return s;
}
} // namespace

void SetSelettoreStampante(SelettoreStampante s) {
    selettore() = std::move(s);
}

std::unique_ptr<CDC> SelezionaStampante(CDorvoReportEx& report, QWidget* parent) {
    if (selettore())
        return selettore()(report, parent);
    return report.SelectPrinter(false, 0, parent);
}

// Joins with exactly one slash between the parts: folder "C:\Reports" and "\scadenzario\a.xml"
// give "C:/Reports/scadenzario/a.xml". With no application, registry or configured folder the
// relative path is returned alone, and it then resolves against the working directory.
QString PercorsoReport(const QString& relativo) {
    QString folder;
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        if (CRegistryAdministrator* registry = app->GetRegistry())
            registry->GetApplicationStringValue(QStringLiteral("Report Path"), folder);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString rel = relativo;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading slashes are stripped because the folder part already ends with one, and with an
    // empty folder they would make the path absolute.
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return folder + rel;
}

bool Stampa(QWidget* owner, CDatabase* database, const QString& percorso, long idScadenzario, CDC* dc,
            bool conPrecisioni) {
    CDorvoReportEx report;
    // Parameters are set before CreateReport, which is where the template is first named.
    report.SetParam(QStringLiteral("parametro"), QString::number(idScadenzario));
    CConnectionAdministrator* connection =
        CApplicationAdministrator::GetInstance() ? CApplicationAdministrator::GetInstance()->GetConnection() : nullptr;
    report.SetParam(QStringLiteral("p_dsn"), connection ? connection->GetDefaultDSNString(QString()) : QString());
    if (conPrecisioni) {
        // Each pair holds a report parameter and the configuration key its value is read from.
        const char* chiavi[][2] = {{"p_prec_sconti", "precisione/sconti"},
                                   {"p_prec_iva", "precisione/iva"},
                                   {"p_prec_prezzi", "precisione/prezzi"},
                                   {"p_prec_totali", "precisione/totali"},
                                   {"p_prec_quantita", "precisione/quantita"}};
        for (const auto& c : chiavi)
            report.SetParam(QString::fromLatin1(c[0]),
                            QString::number(CConfigReader::GetParamAsInt(database, QString::fromLatin1(c[1]))));
    }
    // Finalize runs only if CreateReport succeeded; either failure gives the same message with the
    // full path, which helps to spot a wrong report folder.
    if (!report.CreateReport(percorso) || !report.Finalize(dc, false)) {
        CMessageBoxUtility::AfxMessageBox(owner, QStringLiteral("ATTENZIONE!\n\nImpossibile preparare la stampa dello scadenzario:\n%1")
                                 .arg(percorso),
                      MB_ICONEXCLAMATION);
        return false;
    }
    report.SetTitle(QStringLiteral("Stampa scadenzario"));
    // A false from here reaches the caller without a message from this function, unlike the
    // preparation failure above.
    return report.PrintDirect(dc, false);
}

} // namespace StampaScadenzario
