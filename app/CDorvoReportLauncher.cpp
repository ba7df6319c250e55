/*
 * Turns a print request (a print number, a record id, or both) into a report preview window. Each
 * Stampa method gathers a title, a model path and a list of name/value parameters in an SPreview,
 * and ShowPreview, where they all end, opens the document and builds the report from it. Model
 * names come either from literals in the code, joined by JoinFixed, or from the database, joined
 * by JoinChecked, where an empty path means the print cannot be run. A missing row, a database
 * error or a cancelled dialog ends the request before any preview document is opened.
 * InstallShippedReports separately fills the report folder with the models shipped beside the
 * program.
 */
#include "CDorvoReportLauncher.h"
#include "CDorvoMDIApp.h"
#include "dblib/CDomainClass.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CView.h"
#include "platform/widgets/CWaitCursor.h"
#include "platform/NonDisponibile.h"
#include "reporting/ParametriStampaDocumento.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include "reporting/ReportPaths.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainScadenzario.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>
#include <optional>

namespace {

// The application's preview template (the report document and its print view).
constexpr int kTemplateAnteprima = 13;

const QString kStampaInesistente = ParametriStampaDocumento::TestoStampaInesistente();
const QString kModelloInesistente = QStringLiteral("Il modello di stampa richiesto non esiste");
const QString kMovimentoInesistente = QStringLiteral("Movimento inesistente");

using Params = QList<QPair<QString, QString>>;

CApplicationAdministrator* appAdministrator() { return CApplicationAdministrator::GetInstance(); }
// Asks the administrator for the connection on each call and keeps no pointer, so a connection
// must exist whenever a print starts.
CDatabase* database() { return appAdministrator()->GetConnection()->GetDatabase(); }

void warn(const QString& text) { AfxMessageBox(text, MB_ICONWARNING); }
void dbError(const CDBException& e) { CMessageBoxUtility::AfxMessageBox(CMessageBoxUtility::MainWindow(), e); }

void addDsn(Params& params) {
    params.append({QStringLiteral("p_dsn"), appAdministrator()->GetConnection()->GetDefaultDSNString(QString())});
}

// Each key serves twice: "iva" reads the setting "precisione/iva" and becomes the parameter
// "p_prec_iva". A key added here therefore needs a setting of the same name.
void addPrecisione(Params& params) {
    static const char* const keys[] = {"sconti", "iva", "prezzi", "totali", "quantita"};
    CConfigAdministrator* config = appAdministrator()->GetConfig();
    for (const char* key : keys)
        params.append({QStringLiteral("p_prec_") + QLatin1String(key),
                       config->GetParam(QStringLiteral("precisione/") + QLatin1String(key))});
}

QString label(const QString& table, const QString& name) {
    return appAdministrator()->GetConfig()->GetAdditionalParam(table, name).m_strLabel;
}

// `prefix`1 to `prefix`count = the labels of the table's extra fields `name`1 to `name`count.
void addEtichette(Params& params, const char* prefix, const char* table, const char* name, int count) {
    // Numbering starts at 1 on both sides: prefix "param_label_info" with name "info" and count 6
    // gives param_label_info1 to param_label_info6, holding the labels of info1 to info6.
    for (int i = 1; i <= count; ++i)
        params.append({QLatin1String(prefix) + QString::number(i),
                       label(QLatin1String(table), QLatin1String(name) + QString::number(i))});
}

void addEtichetteAzienda(Params& params) { addEtichette(params, "param_label_info", "azienda", "info", 6); }

// The parameters of a movement's print: the connection, the movement, the precisions.
void addMovimento(Params& params, long id) {
    // The parameter name is the same for every kind of movement, so the empties, pump journal and
    // fuel prints share this helper although their ids come from different tables.
    addDsn(params);
    params.append({QStringLiteral("param_codice_movimento"), QString::number(id)});
    addPrecisione(params);
}

// "%02d/%02d/%04d" (day, month, year); empty for a null date.
QString data(CDBField& field) {
    if (field.IsNull())
        return QString();
    // A field that is not null can still hold a date that is not valid; it also gives an empty
    // string, so the title just ends after "del ".
    const COleDateTime date = field.AsDate();
    if (date.GetStatus() != COleDateTime::valid)
        return QString();
    // The widths 2, 2 and 4 with a '0' fill pad each number: 5 March 2024 becomes "05/03/2024".
    return QStringLiteral("%1/%2/%3")
        .arg(date.GetDay(), 2, 10, QLatin1Char('0'))
        .arg(date.GetMonth(), 2, 10, QLatin1Char('0'))
        .arg(date.GetYear(), 4, 10, QLatin1Char('0'));
}

// One row of a bound select: the callback reads it; false when there is none (the message
// shown) or on a database error (shown).
template <class Read>
bool readOne(const QString& sql, long id, const QString& missing, Read read) {
    // The callback runs inside this try, so a CDBException thrown while it reads a column is
    // reported here too and the result is false. What the callback had already assigned stays
    // assigned, so callers must drop their data on false.
    try {
        CODBCRecordset set(database());
        // Binds the id to the single "?" of the statement; sql must contain exactly one
        // placeholder.
        set.addFilterParam(static_cast<qlonglong>(id));
        set.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (set.IsEOF()) {
            // The set is closed before the message box, so the cursor does not stay open while the
            // user reads the text.
            set.Close();
            warn(missing);
            return false;
        }
        // Reads the first row only; further rows with the same key would be ignored.
        read(set);
        set.Close();
        return true;
    } catch (const CDBException& e) {
        dbError(e);
        return false;
    }
}

void addMap(Params& params, const QMap<QString, QString>& map) {
    // QMap iterates in ascending key order, so the parameters are appended sorted by name, not in
    // the order the dialog set them.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        params.append({it.key(), it.value()});
}

} // namespace

// One INFO_STAMPA row as LoadInfoStampa reads it. parser names the dialog that asks for the
// parameters; parserFlag and parserFlag2 are passed to it by AskParams as its enable and mandatory
// flags, and 0 stands for a null column.
struct CDorvoReportLauncher::SInfoStampa {
    QString percorso;
    QString report;
    QString parser;
    unsigned long parserFlag = 0;
    unsigned long parserFlag2 = 0;
};

CDorvoReportLauncher::CDorvoReportLauncher(CDorvoMDIApp* app) : m_app(app) {}

CDorvoReportLauncher::~CDorvoReportLauncher() = default;

QString CDorvoReportLauncher::ReportFolder() { return ReportPaths::ReportFolder(); }

// Only joins and normalises the path; it does not test that the file exists or that the result
// stays under folder. The callers here pass names written in the code, while names read from the
// database go through JoinChecked.
QString CDorvoReportLauncher::JoinFixed(const QString& folder, const QString& name) {
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

// An empty result means the name was not accepted; callers must test for it and stop before
// ShowPreview.
QString CDorvoReportLauncher::JoinChecked(const QString& folder, const QString& name) {
    return ReportPaths::JoinChecked(folder, name);
}

QString CDorvoReportLauncher::ShippedReportsFolder() {
    // applicationDirPath needs an application object, so without one the current directory takes
    // its place. The reports are looked for in the share folder next to the program's own: a
    // program in /usr/bin reads from under /usr/share.
    const QString appDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(appDir + QStringLiteral("/../share/corvaBiz/reports"));
}

// Copies the shipped models that the user's folder lacks and returns how many were copied. Files
// already there are left untouched, so models changed by the user survive and a repeated call
// copies only what is still missing.
int CDorvoReportLauncher::InstallShippedReports(const QString& shipped, const QString& folder) {
    const QDir from(shipped);
    // An empty folder must stop here, since QDir takes an empty path as the current directory and
    // the models would be copied there.
    if (!from.exists() || folder.isEmpty())
        return 0;
    int copied = 0;
    QDirIterator it(shipped, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeping the relative path preserves the subfolders: contatti/scheda_contatti.xml in the
        // shipped folder lands in contatti under the target, where the fixed names used below
        // expect it.
        const QString relative = from.relativeFilePath(source);
        const QString target = QDir(folder).filePath(relative);
        const QFileInfo info(target);
        // exists() follows links and is false for a link whose target is gone; the isSymLink test
        // makes such a link count as present too, so it is left alone.
        if (info.exists() || info.isSymLink())
            continue;
        // A file whose folder or copy fails is skipped and not counted, and the loop goes on with
        // the others.
        if (!QDir().mkpath(info.absolutePath()) || !QFile::copy(source, target))
            continue;
        // Writable by its owner (the installed one may be read-only), like all in the data folder his only.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        ++copied;
    }
    return copied;
}

// The title is what follows the last slash: "Vendite/Clienti/Elenco" gives "Elenco". Without a
// slash the whole text is used, and a trailing slash gives an empty title.
QString CDorvoReportLauncher::TitleFromPercorso(const QString& percorso) {
    const qsizetype slash = percorso.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? percorso : percorso.mid(slash + 1);
}

bool CDorvoReportLauncher::LoadInfoStampa(long numero, const QString& missing, SInfoStampa& info) {
    return readOne(QStringLiteral("SELECT PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2 FROM INFO_STAMPA "
                                  "WHERE NUMERO = ?"),
                   numero, missing, [&info](CODBCRecordset& set) {
                       info.percorso = set.GetString("PERCORSO");
                       info.report = set.GetString("REPORT");
                       info.parser = set.GetString("PARSER");
                       // Null is tested before the read so that an unset flag column becomes 0,
                       // meaning no bits set.
                       info.parserFlag = set.Field("PARSER_FLAG").IsNull()
                                             ? 0
                                             : static_cast<unsigned long>(set.GetLong("PARSER_FLAG"));
                       info.parserFlag2 = set.Field("PARSER_FLAG2").IsNull()
                                              ? 0
                                              : static_cast<unsigned long>(set.GetLong("PARSER_FLAG2"));
                   });
}

// Fills info and the title and path of preview for a numbered print. The missing text is shown
// only when the row is absent; a row whose REPORT gives no usable path gets the message of a
// nonexistent print instead. In both cases the user has already been told, so callers just return
// on false.
bool CDorvoReportLauncher::LoadByNumber(long numero, const QString& missing, SInfoStampa& info, SPreview& preview) {
    if (!LoadInfoStampa(numero, missing, info))
        return false;
    preview.title = TitleFromPercorso(info.percorso);
    preview.path = JoinChecked(ReportFolder(), info.report);
    if (preview.path.isEmpty()) {
        warn(kStampaInesistente);
        return false;
    }
    return true;
}

// Title and flags are set before DoModal, because the dialog runs to its end inside that call.
// False means it was closed with anything other than OK, and the caller gives up the print without
// a message.
bool CDorvoReportLauncher::AskParams(CDorvoParserDialog& parser, const SInfoStampa& info, const QString& title) {
    parser.SetReportTitle(title);
    parser.SetEnableFlag(info.parserFlag);
    parser.SetMandatoryFlag(info.parserFlag2);
    return parser.DoModal() == IDOK;
}

// Opens a new preview document, hands it the collected data and builds the report. Returns true
// only when the report was created and finalised; on a later failure the document already opened
// is closed again, so no empty window stays behind.
bool CDorvoReportLauncher::ShowPreview(const SPreview& preview) {
    CMultiDocTemplateEx* docTemplate = m_app ? m_app->GetDocTemplate(kTemplateAnteprima) : nullptr;
    // Covers a launcher built without an application, an unregistered template and a template
    // without its view; all three give the same "not available" message.
    if (!docTemplate || !m_app->HasView(kTemplateAnteprima)) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return false;
    }
    // The empty name asks the template for a new document instead of loading a file; the report
    // model is read later, by CreateReport.
    CDocument* opened = docTemplate->OpenDocumentFile(QString(), TRUE);
    if (!opened)
        return false;
    auto* document = dynamic_cast<CDorvoReportPrintDoc*>(opened);
    // QPointer clears itself when the window is destroyed, so discard can tell whether there is
    // still a window to close. It also stays null when the document has no view or the view's
    // parent is not an MDI subwindow, and then the document is closed directly.
    QPointer<QMdiSubWindow> frame;
    if (!opened->GetViews().isEmpty())
        frame = qobject_cast<QMdiSubWindow*>(opened->GetViews().first()->parentWidget());
    // A document opened but not shown goes with its window.
    const auto discard = [&frame, opened] {
        if (frame)
            frame->close();
        else
            opened->OnCloseDocument();
        // Returning false lets each failure path be written as "return discard();".
        return false;
    };
    if (!document)
        return discard();
    if (preview.noCaption) {
        // Only prints that drop the caption insist on an existing first view, and this is tested
        // before SetPrintCaption is called.
        if (document->GetViews().isEmpty() || !document->GetViews().first())
            return discard();
        document->SetPrintCaption(0);
    }
    document->SetTitle(preview.title);
    // Parameters are set one by one in list order, so the order in which the callers append them
    // is kept. They and the parametro values must be in place before CreateReport, which builds
    // the report from the model.
    for (const auto& param : preview.params)
        document->SetParam(param.first, param.second);
    document->GetReport().SetParametroValues(preview.parametroValues);
    // Finalize runs only if CreateReport succeeded; either failure discards the document.
    if (!document->CreateReport(preview.path) || !document->Finalize())
        return discard();
    // Left to the end so that the frame is first updated with a finished report.
    docTemplate->InitialUpdateFrame();
    return true;
}

// Prints a numbered report, first asking for its parameters when INFO_STAMPA names a dialog. The
// dialog's values go in first, followed by the connection, the precisions, the labels and today's
// date.
void CDorvoReportLauncher::StampaReport(long numeroStampa) {
    SInfoStampa info;
    SPreview preview;
    if (!LoadByNumber(numeroStampa, kStampaInesistente, info, preview))
        return;
    // RunParserDialog returns a dialog that is owned here, or null when there is none for the
    // name; with null the report goes straight to the preview with the standard parameters alone.
    // The name is lowercased, so its case in the database does not matter.
    std::unique_ptr<CDorvoParserDialog> parser(CDorvoMDIApp::RunParserDialog(info.parser.toLower()));
    if (parser && !AskParams(*parser, info, preview.title))
        return;
    if (parser) {
        // The dialog is read after DoModal has returned, while parser still keeps it alive. It
        // yields two separate things: named parameters and the SQL where values for the report's
        // parametro.
        addMap(preview.params, parser->GetParams());
        preview.parametroValues = parser->GetSQLWhereValues();
    }
    // Created only after the dialog has closed, so the wait cursor is not shown while the user is
    // filling it in.
    const CWaitCursor wait;
    addDsn(preview.params);
    addPrecisione(preview.params);
    preview.params.append({QStringLiteral("p_art_infostr1"), label(QStringLiteral("articolo"), QStringLiteral("infostr1"))});
    addEtichetteAzienda(preview.params);
    // The program's today, the day a report's dates stand for while no dialog chose them.
    preview.params.append({QStringLiteral("p_oggi"), CClock::Now().date().toString(Qt::ISODate)});
    ShowPreview(preview);
}

// Prints a numbered model without a dialog: the parser columns are loaded with the row but not
// used. The caller's extra parameters go between the connection and the precisions, and the
// caption is switched off.
void CDorvoReportLauncher::RunModello(long numero, const QList<QPair<QString, QString>>& extra) {
    SInfoStampa info;
    SPreview preview;
    if (!LoadByNumber(numero, kModelloInesistente, info, preview))
        return;
    const CWaitCursor wait;
    preview.noCaption = true;
    addDsn(preview.params);
    preview.params.append(extra);
    addPrecisione(preview.params);
    ShowPreview(preview);
}

// An idStampa of 0 or less means there is no run to refer to: p_id_stampa is then left out
// altogether instead of being passed as 0.
void CDorvoReportLauncher::StampaModello(long numeroStampa, long idStampa) {
    // The run's key as the model's parameter "p_id_stampa" (the address labels read only it).
    RunModello(numeroStampa, idStampa > 0 ? QList<QPair<QString, QString>>{{QStringLiteral("p_id_stampa"),
                                                                           QString::number(idStampa)}}
                                          : QList<QPair<QString, QString>>{});
}

void CDorvoReportLauncher::StampaModelloClienteAnno(long idCliente, long anno) {
    // 261 is looked up as NUMERO in INFO_STAMPA like any other print number, so the model's file
    // can be changed in that row, but the row must keep this number. The company is that of the
    // current user, not a choice of the caller.
    RunModello(261, {{QStringLiteral("id_cliente"), QString::number(idCliente)},
                     {QStringLiteral("id_societa"), QString::number(appAdministrator()->GetUser()->GetIDSOCIETA())},
                     {QStringLiteral("anno"), QString::number(anno)}});
}

// Prints a warehouse document with the model given or, when modello is empty, with the one its row
// names in C_F_REPORT. The row is read in both cases, because the title comes from it and a
// missing document must stop the print.
void CDorvoReportLauncher::StampaDocumentoMagazzino(const QString& modello, long idDocumento) {
    const CWaitCursor wait;
    SPreview preview;
    QString report;
    if (!readOne(QStringLiteral("SELECT C_TIPO_DOCUMENTO, D_SERIE, D_NUMERO, D_DATA_DOCUMENTO, C_F_REPORT "
                                "FROM DOCUMENTO_CAUSALE WHERE D_ID = ?"),
                 idDocumento, QStringLiteral("Documento inesistente"), [&](CODBCRecordset& set) {
                     // The three texts go to one arg call, which replaces the placeholders in a
                     // single pass, so a "%" inside a document type or series is not taken for
                     // another placeholder.
                     preview.title = QStringLiteral("%1 %2 del %3")
                                         .arg(set.GetString("C_TIPO_DOCUMENTO"),
                                              CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(
                                                  set.GetString("D_SERIE"), set.GetLong("D_NUMERO")),
                                              data(set.Field("D_DATA_DOCUMENTO")));
                     report = set.GetString("C_F_REPORT");
                 }))
        return;
    const QString model = modello.isEmpty() ? report : modello;
    if (model.trimmed().isEmpty()) {
        warn(QStringLiteral("Nessuna stampa associata al Documento"));
        return;
    }
    QString name = model.trimmed();
    // Model names may be stored with backslashes; they become slashes before the path is computed,
    // so that the subfolders are recognised on every platform.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = ReportFolder();
    // The computed path is checked against the folder like any other name from the database.
    preview.path =
        ParametriStampaDocumento::Modello(folder, CDomainDocumentoBase::CalcolaModelloStampa(folder, name));
    if (preview.path.isEmpty()) {
        warn(kStampaInesistente);
        return;
    }
    // The parameter list comes whole from this call; addDsn and addPrecisione are not used on this
    // path.
    preview.params.append(ParametriStampaDocumento::Magazzino(idDocumento));
    ShowPreview(preview);
}

void CDorvoReportLauncher::StampaSchedaSoggetto(long idAzienda) {
    SchedaAzienda(QStringLiteral("soggetto/scheda_azienda.xml"), QStringLiteral("Scheda soggetto %1"), idAzienda, true);
}

void CDorvoReportLauncher::StampaSchedaContatti(long idAzienda) {
    SchedaAzienda(QStringLiteral("contatti/scheda_contatti.xml"), QStringLiteral("Scheda contatti: Soggetto %1"),
                  idAzienda, false);
}

// Common part of the two subject sheets. The id is not looked up first, so no message tells of an
// unknown subject here; the title shows the id itself, as in "Scheda soggetto 42". With etichette
// the six info labels of the azienda table are added.
void CDorvoReportLauncher::SchedaAzienda(const QString& file, const QString& title, long idAzienda, bool etichette) {
    const CWaitCursor wait;
    SPreview preview;
    preview.path = JoinFixed(ReportFolder(), file);
    preview.title = title.arg(idAzienda);
    addDsn(preview.params);
    preview.params.append({QStringLiteral("param_codice_azienda"), QString::number(idAzienda)});
    if (etichette)
        addEtichetteAzienda(preview.params);
    ShowPreview(preview);
}

void CDorvoReportLauncher::StampaPianoDeiConti(long idPianoDeiConti) {
    const CWaitCursor wait;
    SPreview preview;
    // The row is read for the title, and also to catch a chart of accounts deleted since the
    // caller listed it.
    if (!readOne(QStringLiteral("SELECT DESCRIZIONE, ANNO FROM PIANO_DEI_CONTI WHERE ID = ?"), idPianoDeiConti,
                 QStringLiteral("ATTENZIONE!\n\nIl piano dei conti da stampare non è più presente nella base dati."),
                 [&](CODBCRecordset& set) {
                     preview.title = QStringLiteral("Piano dei conti %1 (%2)")
                                         .arg(set.GetString("DESCRIZIONE"))
                                         .arg(set.GetLong("ANNO"));
                 }))
        return;
    preview.path = JoinFixed(ReportFolder(), QStringLiteral("contabilita/piano_dei_conti.xml"));
    addDsn(preview.params);
    // This model receives a whole SQL condition, not a bare id: for id 12 the value is "WHERE
    // PIANO_DEI_CONTI_ID = 12". The id is a number, so the text needs no quoting.
    preview.params.append({QStringLiteral("parametro"), QStringLiteral("WHERE PIANO_DEI_CONTI_ID = %1").arg(idPianoDeiConti)});
    ShowPreview(preview);
}

// Prints a payment schedule in one of two forms: tipo 1 is the schedule itself, tipo 2 its
// receipts. The record is loaded before tipo is examined, so for a missing schedule that message
// comes first, even with an unsupported tipo.
void CDorvoReportLauncher::StampaScadenzario(long idScadenzario, int tipo) {
    const CWaitCursor wait;
    CDomainScadenzario scadenzario(database());
    scadenzario.Set_ID(idScadenzario);
    // The load goes through the domain object instead of readOne, so a missing record and a
    // database error have to be told apart and reported here.
    try {
        if (!scadenzario.DB_Load()) {
            warn(QStringLiteral("ATTENZIONE!\n\nLo scadenzario da stampare non è più presente nella base dati"));
            return;
        }
    } catch (const CDBException& e) {
        dbError(e);
        return;
    }
    SPreview preview;
    QString format;
    if (tipo == 1) {
        preview.path = JoinFixed(ReportFolder(), QStringLiteral("scadenzario/modello_scadenzario.xml"));
        format = QStringLiteral("Scadenzario %1 del %2 [%3]");
    } else if (tipo == 2) {
        preview.path = JoinFixed(ReportFolder(), QStringLiteral("scadenzario/ricevute_scadenze.xml"));
        format = QStringLiteral("Ricevute scadenzario %1 del %2 [%3]");
    } else {
        warn(QStringLiteral("ATTENZIONE!\n\nTipo di stampa degli scadenzari non supportata"));
        return;
    }
    const COleDateTime& date = scadenzario.Get_DATA_MOVIMENTO();
    // Only a valid date is formatted; otherwise the title keeps an empty place between "del" and
    // the amount in brackets.
    const QString when = date.GetStatus() == COleDateTime::valid ? date.Format(QStringLiteral("%d/%m/%Y")) : QString();
    preview.title = format.arg(scadenzario.Get_DESCRIZIONE(), when, scadenzario.Get_IMPORTO_TOTALE().ToString2(0, true));
    addDsn(preview.params);
    // Here "parametro" is the bare id, unlike the chart of accounts, whose parameter of the same
    // name holds a whole WHERE clause.
    preview.params.append({QStringLiteral("parametro"), QString::number(idScadenzario)});
    addPrecisione(preview.params);
    ShowPreview(preview);
}

// Prints a movement of empties with the model its row names in C_F_REPORT. There is no default
// model: a blank name stops with its own message, and a name JoinChecked does not accept stops as
// a nonexistent print.
void CDorvoReportLauncher::StampaMovimentoVuoti(long idMovimento) {
    const CWaitCursor wait;
    SPreview preview;
    QString report;
    if (!readOne(QStringLiteral("SELECT C_DESCRIZIONE, D_NUMERO, D_DATA_MOVIMENTO, C_F_REPORT "
                                "FROM DOCUMENTO_VUOTO_CAUSALE WHERE D_ID = ?"),
                 idMovimento, kMovimentoInesistente, [&](CODBCRecordset& set) {
                     preview.title = QStringLiteral("Movimento vuoti (%1) %2 del %3")
                                         .arg(set.GetString("C_DESCRIZIONE"))
                                         .arg(set.GetLong("D_NUMERO"))
                                         .arg(data(set.Field("D_DATA_MOVIMENTO")));
                     report = set.GetString("C_F_REPORT");
                 }))
        return;
    if (report.trimmed().isEmpty()) {
        warn(QStringLiteral("Nessuna stampa associata al movimento"));
        return;
    }
    // The name comes from the database, hence JoinChecked and the test for an empty path, which
    // the fixed models below do not need.
    preview.path = JoinChecked(ReportFolder(), report);
    if (preview.path.isEmpty()) {
        warn(kStampaInesistente);
        return;
    }
    addMovimento(preview.params, idMovimento);
    ShowPreview(preview);
}

// The row supplies the title and proves that the entry exists; the model itself receives only the
// id, in "parametro", and so has to select its own data.
void CDorvoReportLauncher::StampaVoceGiornaleCassa(long idVoce) {
    const CWaitCursor wait;
    SPreview preview;
    if (!readOne(QStringLiteral("SELECT ID, DATA, DESCRIZIONE FROM VOCE_GIORNALE_CASSA WHERE ID = ?"), idVoce,
                 kMovimentoInesistente, [&](CODBCRecordset& set) {
                     preview.title = QStringLiteral("Voce giornale cassa %1 del %2")
                                         .arg(set.GetString("DESCRIZIONE"))
                                         .arg(data(set.Field("DATA")));
                 }))
        return;
    preview.path = JoinFixed(ReportFolder(), QStringLiteral("scadenzario/voce_giornale_cassa.xml"));
    addDsn(preview.params);
    preview.params.append({QStringLiteral("parametro"), QString::number(idVoce)});
    addPrecisione(preview.params);
    ShowPreview(preview);
}

void CDorvoReportLauncher::StampaGiornaleErogatori(long idGiornale) {
    const CWaitCursor wait;
    SPreview preview;
    if (!readOne(QStringLiteral("SELECT ID, DATA FROM GIORNALE_EROGATORI WHERE ID = ?"), idGiornale,
                 kMovimentoInesistente, [&](CODBCRecordset& set) {
                     preview.title =
                         QStringLiteral("Giornale erogatori %1 del %2").arg(set.GetLong("ID")).arg(data(set.Field("DATA")));
                 }))
        return;
    preview.path = JoinFixed(ReportFolder(), QStringLiteral("distributore/giornale_erogatori.xml"));
    // The journal's id travels as param_codice_movimento, the name addMovimento gives to any id.
    addMovimento(preview.params, idGiornale);
    ShowPreview(preview);
}

// The same steps as the pump journal, with the description of the movement leading the title, for
// example "Carico 7 del 05/03/2024".
void CDorvoReportLauncher::StampaMovimentoCarburante(long idMovimento) {
    const CWaitCursor wait;
    SPreview preview;
    if (!readOne(QStringLiteral("SELECT C_DESCRIZIONE, D_ID, D_DATA FROM MOVIMENTO_CAUSALE_CARBURANTE WHERE D_ID = ?"),
                 idMovimento, kMovimentoInesistente, [&](CODBCRecordset& set) {
                     preview.title = QStringLiteral("%1 %2 del %3")
                                         .arg(set.GetString("C_DESCRIZIONE"))
                                         .arg(set.GetLong("D_ID"))
                                         .arg(data(set.Field("D_DATA")));
                 }))
        return;
    preview.path = JoinFixed(ReportFolder(), QStringLiteral("distributore/movimento_carburante.xml"));
    addMovimento(preview.params, idMovimento);
    ShowPreview(preview);
}

// Prints a numbered report for a campaign. Parameters are the connection and, if a dialog ran, its
// values; the precisions, labels and p_oggi that StampaReport adds are not passed here.
void CDorvoReportLauncher::StampaReportCampagna(long idCampagna, long numeroStampa) {
    const CWaitCursor wait;
    SInfoStampa info;
    SPreview preview;
    if (!LoadByNumber(numeroStampa, kStampaInesistente, info, preview))
        return;
    std::unique_ptr<CDorvoParserDialog> parser;
    const QString name = info.parser.toLower();
    // Only these two dialogs are opened from here; with any other parser name, or none, the report
    // is shown without asking. The comparison is made on the lowercased name.
    if (name == QLatin1String("parsercampagna") || name == QLatin1String("parseritinerari"))
        parser.reset(CDorvoMDIApp::RunParserDialog(name));
    if (parser) {
        // The campaign dialogs read the campaign from here (SetCampagnaID).
        parser->setProperty("idCampagna", static_cast<qlonglong>(idCampagna));
        if (!AskParams(*parser, info, preview.title))
            return;
    }
    addDsn(preview.params);
    if (parser) {
        addMap(preview.params, parser->GetParams());
        preview.parametroValues = parser->GetSQLWhereValues();
    }
    ShowPreview(preview);
}
