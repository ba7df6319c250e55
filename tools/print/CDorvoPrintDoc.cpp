/*
 * Opens a print template into a report document, lays it out and keeps its current page, either
 * for a user who opens a file or for an automation client. On the user's path the connection is
 * set first, then the template is loaded, the shop's values are given, the parameters still open
 * are asked in a dialog, and the report is laid out; each step relies on the one before. The
 * template file is read a second time as XML, apart from the engine, to learn which parameters and
 * data sources it names. A client takes the same load and layout through separate calls that open
 * no dialog of their own and leave the reason of a failure in the last error. Both paths end by
 * resetting the page through SetCurPage and repainting the views.
 */
#include "print/CDorvoPrintDoc.h"

#include "data/warehouse/CDomainDocumentoBase.h"
#include "dblib/CDBField.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/lists/CDlgStandardParser.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CSqlReferenceBinder.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CView.h"
#include "reporting/IDatasource.h"
#include "reporting/IRecordset.h"
#include "reporting/ReportPaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CDorvoPrintDoc, CDorvoReportPrintDoc)

namespace {

const QString kParametro = QStringLiteral("parametro");

// What a template refers to, read from its attributes and texts (its comments are no part of
// it): the parameters "@name", in the order they first appear ("@set.column" reads a set and
// "@_report.x" the report itself, so a name with a dot is none); and whether a statement that
// runs while "@parametro" is empty compares a value with it.
struct STemplateReferences {
    QStringList params;
    // One set is enough to raise it, and it then holds for the whole template: AskParams decides
    // once whether "@parametro" is asked.
    bool parametroValue = false;
    QStringList datasources; // the ids of the data sources on the program's connection
};

// A parameter as a shop owner knows it: its label in the dialog and the kind of value it
// takes (a type of the parameter dialog).
struct SParamCaption {
    const char* name;
    const char* label;
    const char* type;
};

// A parameter missing from this table is still asked, under its raw name and as text. Labels are
// read as UTF-8, since some carry accents ("Società"), so the source must stay in that encoding.
const SParamCaption kCaptions[] = {
    {"param_codice_documento", "Documento (codice)", "integer"},
    {"p_id_documento", "Documento (codice)", "integer"},
    {"param_codice_movimento", "Movimento (codice)", "integer"},
    {"param_codice_azienda", "Cliente o fornitore (codice)", "integer"},
    {"p_id_comanda", "Comanda (codice)", "integer"},
    {"p_id_catalogo", "Catalogo (codice)", "integer"},
    {"p_id_stampa", "Stampa (codice)", "integer"},
    {"p_id_reparto", "Reparto (codice)", "text"},
    {"id_societa", "Società (codice)", "integer"},
    {"operatore_id", "Operatore (codice)", "integer"},
    {"postazione", "Postazione", "text"},
    {"data_movimento", "Data del movimento", "date"},
    {"dalla_data", "Dalla data", "date"},
    {"alla_data", "Alla data", "date"},
    {"p_reparto", "Reparto", "text"},
    {"p_mittente", "Mittente", "text"},
    {"p_messaggio", "Messaggio", "text"},
    {"parametro", "Valore", "text"},
};

// A document's key as templates name it.
bool isDocumentKey(const QString& name) {
    // A template may use both names. AskParams then asks for one document and gives both the same
    // key.
    return name == QLatin1String("param_codice_documento") || name == QLatin1String("p_id_documento");
}
// The rows asked in its place.
const QString kDocumentoCercato = QStringLiteral("\x01documento");
// Names of the three dialog rows that replace the key. AskParams finds the answers by them and
// skips them when it hands values to the report, so they never become report parameters.
const QString kCausale = QStringLiteral("\x01causale");
const QString kNumero = QStringLiteral("\x01numero");
const QString kAnno = QStringLiteral("\x01anno");

// Null for a name without an entry; the caller then falls back to the name itself.
const SParamCaption* caption(const QString& name) {
    for (const SParamCaption& c : kCaptions)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The shop's precisions as corvaBiz gives them to a template ("p_prec_<name>" from the
// configuration's "precisione/<name>"), with the values a new database carries where a key is
// missing, so that an amount never prints as whole euros.
const struct {
    const char* name;
    const char* standard;
} kPrecisions[] = {{"sconti", "2"}, {"iva", "2"}, {"prezzi", "2"}, {"totali", "2"}, {"quantita", "3"}};

// Appends to the list it is given, so calls over many attributes and texts build one list without
// duplicates. "@a, @set.col, @b, @a" adds "a" and "b": the dotted name is passed over and the
// second "@a" is already there.
void collectParams(const QString& text, QStringList& names) {
    for (qsizetype at = text.indexOf(QLatin1Char('@')); at >= 0;
         at = text.indexOf(QLatin1Char('@'), at + 1)) {
        const qsizetype end = CSqlReferenceBinder::NameEnd(text, at + 1);
        const QString name = text.mid(at + 1, end - at - 1);
        if (!name.isEmpty() && !name.contains(QLatin1Char('.')) && !names.contains(name))
            names << name;
    }
}

// "ID = @parametro", "IN (@parametro)": a value goes there. Elsewhere ("FROM T @parametro
// ORDER BY") it is the statement's condition (inside a quoted literal too, where no marker
// can stand).
bool comparesParametro(const QString& sql) {
    for (qsizetype at = sql.indexOf(QLatin1Char('@')); at >= 0; at = sql.indexOf(QLatin1Char('@'), at + 1)) {
        if (sql.mid(at + 1, CSqlReferenceBinder::NameEnd(sql, at + 1) - at - 1) != kParametro)
            continue;
        // The character before the marker, spaces skipped, decides. "ID = @parametro" steps back
        // to "=" and counts as a value; "FROM T @parametro" reaches "T" and does not. A marker
        // that opens the text leaves the index at -1, which the check below must test before
        // reading the character.
        qsizetype before = at - 1;
        while (before >= 0 && sql.at(before).isSpace())
            --before;
        if (before >= 0 && QStringLiteral("=<>(,").contains(sql.at(before)))
            return true;
    }
    return false;
}

// A file that cannot be opened gives empty references. Malformed XML ends the loop at the error,
// and what was read up to there is kept.
STemplateReferences readReferences(const QString& path) {
    STemplateReferences references;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return references;
    // A set's statements as the engine keeps them: the last without "ifempty", and the last
    // with it, which runs instead while the parameter it names is empty.
    QString query;
    QString alternative;
    QString alternativeParam;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Runs for the start tags this loop meets, before the tests on the element's name, so
            // a parameter used in an attribute of a "query" or "datasource" is found too.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                collectParams(attribute.value().toString(), references.params);
            if (xml.name() == QLatin1String("datasource") &&
                xml.attributes().value(QLatin1String("dsn")).trimmed() == QLatin1String("@p_dsn"))
                references.datasources << xml.attributes().value(QLatin1String("id")).toString();
            if (xml.name() == QLatin1String("set")) {
                // Statements belong to one set. Without this reset, a set that has no "ifempty"
                // alternative would be judged with the one of the set before it.
                query.clear();
                alternative.clear();
                alternativeParam.clear();
            } else if (xml.name() == QLatin1String("query")) {
                // Taken before the text is read, because reading the text moves the reader on to
                // the closing tag and the attributes are gone by then.
                const QString ifEmpty = xml.attributes().value(QLatin1String("ifempty")).toString().trimmed();
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // The text was consumed by readElementText, so the Characters branch below does
                // not see it; its parameters have to be collected here.
                collectParams(text, references.params);
                if (ifEmpty.isEmpty()) {
                    query = text;
                } else {
                    alternative = text;
                    alternativeParam = ifEmpty;
                }
            }
        } else if (token == QXmlStreamReader::Characters) {
            collectParams(xml.text().toString(), references.params);
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("set")) {
            // With "@parametro" empty the alternative on it runs, else the statement, and an
            // alternative on another parameter may.
            if (alternativeParam != kParametro && comparesParametro(query))
                references.parametroValue = true;
            // Take "WHERE ID = @parametro" with an alternative on "parametro" that does not
            // mention it: the first statement does not run while the parameter is empty and the
            // alternative needs no value, so the flag stays false and nothing is asked.
            if (!alternativeParam.isEmpty() && comparesParametro(alternative))
                references.parametroValue = true;
        }
    }
    return references;
}

} // namespace

// The handler captures this object, so the collector must stay where it was built, which is why
// the class cannot be copied. Collectors may nest if they end in reverse order, as scopes do,
// because each one puts back the handler it found.
CMessageCollector::CMessageCollector() {
    m_previous = CMessageBoxService::SetHandler([this](const MessageBoxRequest& request) {
        m_texts << CMessageBoxService::PlainText(request.text).trimmed();
        return CMessageBoxService::DefaultAnswer(request);
    });
}

CMessageCollector::~CMessageCollector() {
    CMessageBoxService::SetHandler(std::move(m_previous));
}

CDorvoPrintDoc::CDorvoPrintDoc() {
    SetPrintCaption(0); // the caption goes on paper only
}

CDorvoPrintDoc::~CDorvoPrintDoc() = default;

// FALSE means no document: the template did not load, or its parameters were cancelled or refused.
// A report without pages still returns TRUE after its message, so the document stays open with
// current page -1.
BOOL CDorvoPrintDoc::OnOpenDocument(const QString& path) {
    for (CView* view : GetViews())
        view->OnInitialUpdate();
    // The template reads its data on this program's connection, which it opens as it loads.
    SetParam(QStringLiteral("p_dsn"),
             CApplicationAdministrator::GetInstance()->GetConnection()->GetDefaultDSNString(QString()));
    QString reason;
    bool loaded = false;
    {
        // The inner block ends the collector before any AfxMessageBox below. With the collector
        // still alive, that message would be collected as well and the user would see nothing.
        CMessageCollector messages;
        loaded = CreateReport(path);
        reason = messages.Text();
    }
    if (!loaded) {
        if (reason.isEmpty())
            reason = QFileInfo::exists(path) ? QStringLiteral("modello non valido")
                                             : QStringLiteral("file inesistente");
        AfxMessageBox(QStringLiteral("Impossibile aprire il documento %1: %2").arg(path, reason),
                      MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Placed between load and questions: the shop's values are read through the data sources of
    // the loaded report, and they must be set before AskParams, or "p_oggi" and the precisions
    // would count as missing and be asked.
    SetShopParams(readReferences(path).datasources);
    bool refused = false;
    if (!AskParams(path, refused)) {
        // AskParams has already said why, so a second message about cancelled parameters would be
        // wrong here.
        if (refused)
            return FALSE;
        AfxMessageBox(
            QStringLiteral("Il documento %1 non è stato aperto: i parametri del modello non sono stati "
                           "inseriti.")
                .arg(path),
            MB_ICONINFORMATION);
        return FALSE;
    }
    SetPathName(path, FALSE);
    bool built = false;
    {
        CMessageCollector messages;
        built = Finalize();
        reason = messages.Text();
    }
    // From here the views take their size from the report instead of the A4 default, so this
    // follows the layout and precedes the repaint.
    m_bSized = true;
    SetPrintCaption(0);
    SetCurPage(0);
    UpdateViews();
    if (!built || GetReport().GetPageCount() < 1) {
        if (reason.isEmpty())
            reason = QStringLiteral("nessun dato da stampare.");
        AfxMessageBox(QStringLiteral("Il documento %1 non ha pagine: %2").arg(path, reason),
                      MB_ICONEXCLAMATION);
    }
    return TRUE;
}

void CDorvoPrintDoc::SetShopParams(const QStringList& datasources) {
    // The program's day, as corvaBiz gives it to the dates a report stands for.
    SetParam(QStringLiteral("p_oggi"), CClock::Now().date().toString(Qt::ISODate));
    QHash<QString, QString> values;
    // Sources that are not open are passed over. The first open one is queried and ends the loop,
    // even when the query throws; there is no second try on another source.
    for (const QString& id : datasources) {
        IDatasource* source = GetReport().GetDatasource(id);
        if (!source || !source->IsOpen())
            continue;
        try {
            std::unique_ptr<IRecordset> set(source->Execute(
                "SELECT CHIAVE, VALORE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'precisione/'"));
            for (; set && set->IsOpen() && !set->IsEOF(); set->MoveNext()) {
                const CDBField* key = set->FindField("CHIAVE");
                const CDBField* value = set->FindField("VALORE");
                // A key stored with NULL is left out of the map and so gets the standard value,
                // like a key that does not exist.
                if (key && value && !value->IsNull())
                    values.insert(key->AsString().trimmed(), value->AsString().trimmed());
            }
        } catch (const CDBException&) {
            // the standard precisions below
        }
        break;
    }
    for (const auto& precision : kPrecisions) {
        // A value that is not a whole number counts as missing. With "precisione/prezzi" at "4",
        // "p_prec_prezzi" becomes "4"; with "abc" or no row it becomes "2". The configured text is
        // passed on as it stands, not the parsed number.
        const QString value = values.value(QStringLiteral("precisione/") + QLatin1String(precision.name));
        bool number = false;
        value.toInt(&number);
        SetParam(QStringLiteral("p_prec_") + QLatin1String(precision.name),
                 number ? value : QString::fromLatin1(precision.standard));
    }
}

// The answer depends on the report's present state: declared parameters and the template's own
// dialog are known once the template is loaded, so call it after CreateReport and after setting
// what the program supplies.
QStringList CDorvoPrintDoc::MissingParams(const QString& path) const {
    QStringList missing = readReferences(path).params;
    const CDorvoReportEx& report = GetReport();
    // Given, declared with a value ("param"), or asked by the template's own dialog ("parser").
    missing.removeIf([&report](const QString& name) { return report.GetParams().contains(name); });
    for (const CDlgStandardParser::CParam* param : report.GetParserParams())
        missing.removeAll(param->GetName());
    return missing;
}

// Works in three steps: drop what needs no question, show one dialog for the rest, then turn the
// answers into report parameters. On a false return, `refused` tells the caller whether the user
// has already been given a reason.
bool CDorvoPrintDoc::AskParams(const QString& path, bool& refused) {
    refused = false;
    QStringList names = MissingParams(path);
    if (names.contains(kParametro) && !readReferences(path).parametroValue) {
        names.removeAll(kParametro);
        // Given as an empty text rather than left unset, so the report has a value to put in place
        // of the marker and the statement runs without a condition.
        SetParam(kParametro, QString());
    }
    if (names.isEmpty())
        return true;
    // This vector owns the rows, while the list after it holds plain pointers in the order shown.
    // Both live to the end of the method because the answers are read from the rows after the
    // dialog has closed.
    std::vector<std::unique_ptr<CDlgStandardParser::CParam>> owned;
    QList<CDlgStandardParser::CParam*> params;
    // A document's key means nothing to the shop: the document is asked by causal, number and
    // year, in the place of the first key the template uses.
    QStringList documentKeys;
    for (const QString& name : std::as_const(names))
        if (isDocumentKey(name))
            documentKeys << name;
    // The placeholder goes in before the keys are removed, since its place is found through the
    // first key. "dalla_data, p_id_documento, p_reparto" becomes "dalla_data, placeholder,
    // p_reparto", and the dialog shows the date, then causal, number and year, then the
    // department.
    if (!documentKeys.isEmpty())
        names.insert(names.indexOf(documentKeys.first()), kDocumentoCercato);
    for (const QString& name : std::as_const(documentKeys))
        names.removeAll(name);
    for (const QString& name : std::as_const(names)) {
        if (name == kDocumentoCercato) {
            // The causal may stay empty, which FindDocument takes as any causal. Number and year
            // are needed for the search, and the year starts at the program's current one.
            owned.push_back(std::make_unique<CDlgStandardParser::CParam>(
                QStringLiteral("text"), kCausale, QStringLiteral("Causale"), false, QString(), false));
            params << owned.back().get();
            owned.push_back(std::make_unique<CDlgStandardParser::CParam>(
                QStringLiteral("text"), kNumero, QStringLiteral("Numero del documento"), true, QString(),
                false));
            params << owned.back().get();
            owned.push_back(std::make_unique<CDlgStandardParser::CParam>(
                QStringLiteral("integer"), kAnno, QStringLiteral("Anno"), true,
                QString::number(CClock::Now().date().year()), false));
            params << owned.back().get();
            continue;
        }
        // Empty, a compared "@parametro" would leave its statement without the value.
        // Under the caption a shop owner knows it by, else under its name.
        const SParamCaption* known = caption(name);
        owned.push_back(std::make_unique<CDlgStandardParser::CParam>(
            known ? QString::fromLatin1(known->type) : QStringLiteral("text"), name,
            known ? QString::fromUtf8(known->label) : name, name == kParametro, QString(), false));
        params << owned.back().get();
    }
    CDlgStandardParser dialog(CMessageBoxUtility::MainWindow(), params);
    dialog.SetDescrizione(QStringLiteral("Parametri del modello %1").arg(QFileInfo(path).fileName()));
    // `refused` is still false here, so the caller reports the cancellation.
    if (dialog.DoModal() != IDOK)
        return false;
    if (!documentKeys.isEmpty()) {
        const auto answer = [&params](const QString& name) {
            for (const CDlgStandardParser::CParam* param : std::as_const(params))
                if (param->GetName() == name)
                    return param->GetValue().trimmed();
            return QString();
        };
        QString reason;
        long id = 0;
        // A database error is treated like a document that was not found: the id stays 0 and the
        // error text becomes the reason shown below.
        try {
            id = FindDocument(path, answer(kCausale), answer(kNumero), answer(kAnno), reason);
        } catch (const CDBException& e) {
            reason = e.m_strError;
        }
        if (id <= 0) {
            AfxMessageBox(QStringLiteral("Il documento %1 non è stato aperto: %2").arg(path, reason),
                          MB_ICONEXCLAMATION);
            refused = true;
            return false;
        }
        // Each key name the template uses gets the same id, so statements that name the document
        // differently read the same one.
        for (const QString& name : std::as_const(documentKeys))
            SetParam(name, QString::number(id));
    }
    for (const CDlgStandardParser::CParam* param : std::as_const(params)) {
        if (param->GetName() == kCausale || param->GetName() == kNumero || param->GetName() == kAnno)
            continue;
        if (param->GetName() == kParametro) {
            // SQL text in the statement: the answer goes behind its marker as a bound value.
            SetParam(kParametro, QStringLiteral("?"));
            GetReport().SetParametroValues({param->GetValue()});
        } else {
            SetParam(param->GetName(), param->GetValue());
        }
    }
    return true;
}

// Checks the input first, then narrows the causals to those the template prints and to the one
// asked for, and last looks the document up. Each way out that returns 0 fills `reason`; a
// CDBException passes through to the caller.
long CDorvoPrintDoc::FindDocument(const QString& path, const QString& causal, const QString& number,
                                  const QString& year, QString& reason) const {
    // "A/12": series A, number 12; "12": number 12 of any series.
    QString series;
    QString digits = number;
    // Cut at the last slash, so a series may contain one: "B/1/12" is series "B/1", number 12.
    // "/12" leaves the series empty, which means any series. The series is put in upper case
    // because the query compares it with UPPER(TRIM(...)).
    if (const qsizetype slash = number.lastIndexOf(QLatin1Char('/')); slash >= 0) {
        series = number.left(slash).trimmed().toUpper();
        digits = number.mid(slash + 1).trimmed();
    }
    bool isNumber = false;
    const long n = digits.toLong(&isNumber);
    bool isYear = false;
    const int anno = year.toInt(&isYear);
    if (!isNumber || n <= 0 || !isYear) {
        reason =
            QStringLiteral("il numero del documento è un numero, con la serie davanti dove c'è (\"12\" o "
                           "\"A/12\"), e l'anno è un numero.");
        return 0;
    }
    CDatabase* database = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    // The causals whose print model is this template, as corvaBiz resolves a causal's model.
    QString folder = ReportPaths::ReportFolder();
    // The closing slash makes the prefix test below stop at a folder's border: "/report" would
    // also match "/report2/x", "/report/" does not. It also makes the rest of the path relative,
    // without a leading slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString tail = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct SCausale {
        long id;
        QString descrizione;
    };
    QList<SCausale> all;
    QList<SCausale> printed;
    for (const QVariantList& row : CSqlStatement::Rows(
             database, QStringLiteral("SELECT ID, DESCRIZIONE, F_REPORT FROM CAUSALE ORDER BY ID"))) {
        const SCausale c{row.value(0).toInt(), row.value(1).toString().trimmed()};
        all << c;
        QString model = row.value(2).toString().trimmed();
        // The stored model may use Windows separators; the path comparisons below work on forward
        // slashes.
        model.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (model.isEmpty())
            continue;
        const QString file = CDomainDocumentoBase::CalcolaModelloStampa(folder, model);
        if (file.isEmpty() || !file.startsWith(folder))
            continue;
        // The same template in the report folder or any copy of that folder's tree.
        const QString relative = QDir::cleanPath(file.mid(folder.size()));
        // With the folder "/srv/report/" and the model "vendite/a.xml", a template at
        // "/copia/vendite/a.xml" matches by its tail. The slash put before the relative path keeps
        // "/copia/prevendite/a.xml" from matching.
        if (tail == QDir::cleanPath(file) || tail.endsWith(QLatin1Char('/') + relative))
            printed << c;
    }
    // When no causal names this template, every causal is a candidate, so a template outside the
    // configuration can still be tried on a document.
    const QList<SCausale>& candidates = printed.isEmpty() ? all : printed;
    QList<SCausale> chosen;
    if (causal.isEmpty()) {
        chosen = candidates;
    } else {
        // An exact code or description wins over a partial one. With "Fattura" and "Fattura
        // differita", typing "fattura" picks the first alone, while "diff" finds no exact match
        // and picks the second by the partial search.
        for (const SCausale& c : candidates)
            if (QString::number(c.id) == causal || c.descrizione.compare(causal, Qt::CaseInsensitive) == 0)
                chosen << c;
        if (chosen.isEmpty())
            for (const SCausale& c : candidates)
                if (c.descrizione.contains(causal, Qt::CaseInsensitive))
                    chosen << c;
    }
    QStringList names;
    for (const SCausale& c : candidates)
        names << c.descrizione;
    // This return also guarantees at least one causal below; an empty IN () would not be valid
    // SQL.
    if (chosen.isEmpty()) {
        reason = QStringLiteral("la causale \"%1\" non è tra quelle che il modello stampa (%2).")
                     .arg(causal, names.join(QStringLiteral(", ")));
        return 0;
    }
    QStringList keys;
    // The values must follow the order of the markers: year, number, one per causal, then the
    // series if given. Two causals yield "IN (?, ?)" and four values, five with a series.
    QVariantList values{anno, qlonglong(n)};
    for (const SCausale& c : std::as_const(chosen)) {
        keys << QStringLiteral("?");
        values << qlonglong(c.id);
    }
    QString sql =
        QStringLiteral("SELECT D.ID, C.DESCRIZIONE FROM DOCUMENTO D JOIN CAUSALE C ON C.ID = D.ID_CAUSALE "
                       "WHERE D.ANNO = ? AND D.NUMERO = ? AND D.ID_CAUSALE IN (%1)")
            .arg(keys.join(QStringLiteral(", ")));
    if (!series.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(TRIM(D.SERIE)) = ?");
        values << series;
    }
    const QVector<QVariantList> found =
        CSqlStatement::Rows(database, sql + QStringLiteral(" ORDER BY D.ID"), values);
    // A single row is the only accepted answer. With several, no document is picked for the user,
    // and the message names their causals so that the next try can be narrower.
    if (found.size() == 1)
        return found.first().value(0).toInt();
    if (found.isEmpty()) {
        reason =
            QStringLiteral("nessun documento %1 ha il numero %2 nell'anno %3.")
                .arg(chosen.size() == 1 ? QStringLiteral("con la causale %1").arg(chosen.first().descrizione)
                                        : QStringLiteral("che il modello stampa"),
                     number)
                .arg(anno);
        return 0;
    }
    QStringList which;
    for (const QVariantList& row : found)
        which << row.value(1).toString().trimmed();
    // Two documents of the same causal, differing by series, would otherwise show that causal
    // twice in the message.
    which.removeDuplicates();
    reason =
        QStringLiteral("più documenti hanno il numero %1 nell'anno %2 (%3): indicare la causale o la serie.")
            .arg(number)
            .arg(anno)
            .arg(which.join(QStringLiteral(", ")));
    return 0;
}

// The flag is stored before the handler runs, so a handler that reads GetVisible sees the new
// state. It is called on each set, also when the value does not change.
void CDorvoPrintDoc::SetVisible(bool visible) {
    m_bVisible = visible;
    if (m_onVisibleChanged)
        m_onVisibleChanged(this, visible);
}

bool CDorvoPrintDoc::AutoSetParam(const QString& name, const QString& value) {
    SetParam(name, value);
    return true;
}

// Does not ask for missing parameters or set the connection, as OnOpenDocument does; the client
// gives what the template needs through AutoSetParam. Messages collected during a successful load
// are dropped.
bool CDorvoPrintDoc::AutoCreateReport(const QString& path) {
    m_strLastError.clear();
    CMessageCollector messages;
    const bool loaded = CreateReport(path);
    if (!loaded) {
        m_strLastError = messages.Text();
        if (m_strLastError.isEmpty())
            m_strLastError = QStringLiteral("Impossibile caricare il modello %1").arg(path);
    }
    return loaded;
}

// Marks the report as not sized and repaints first, so the views fall back to A4 while the layout
// runs. Size and page are set again whether or not the layout succeeded, and a failed one leaves
// its reason in the last error.
bool CDorvoPrintDoc::AutoFinalize() {
    m_strLastError.clear();
    m_bSized = false;
    UpdateViews();
    m_bModified = FALSE;
    bool built = false;
    {
        CMessageCollector messages;
        // Without a loaded template the layout is not started, and the fallback text below tells
        // that case from a layout that failed without a message.
        built = GetReport().HasDocument() && Finalize();
        if (!built) {
            m_strLastError = messages.Text();
            if (m_strLastError.isEmpty())
                m_strLastError = GetReport().HasDocument()
                                     ? QStringLiteral("Impossibile preparare il documento.")
                                     : QStringLiteral("Nessun modello caricato.");
        }
    }
    SetPrintCaption(0);
    m_bSized = true;
    m_nCurPage = -1;
    SetCurPage(0);
    UpdateViews();
    return built;
}

bool CDorvoPrintDoc::AutoSetWatermark(const QString& text) {
    SetWatermark(text);
    return true;
}

bool CDorvoPrintDoc::AutoSetReportTitle(const QString& title) {
    SetTitle(title);
    return true;
}

void CDorvoPrintDoc::SetDatasourceFactory(std::function<std::unique_ptr<IDatasource>()> factory) {
    // Read before the factory is moved away on the next line, because a moved-from function can no
    // longer be relied on to tell whether it was set.
    m_bRemote = static_cast<bool>(factory);
    GetReport().SetDatasourceFactory(std::move(factory));
}

// The lower bound is applied first so that an empty report ends at -1: page 0 of 0 pages becomes
// -1 and the report is not moved. With 3 pages, a request for 5 gives 2 and one for -4 gives 0.
int CDorvoPrintDoc::SetCurPage(int page) {
    const int count = GetReport().GetPageCount();
    if (page < 0)
        page = 0;
    if (page >= count)
        page = count - 1;
    m_nCurPage = page;
    if (page >= 0)
        GetReport().GotoPage(page);
    return m_nCurPage;
}

bool CDorvoPrintDoc::ReloadDocument() {
    // The data of a remote report come from the client, so the check stands before the reload and
    // the pages already laid out stay as they are. A document on the program's own connection
    // passes it.
    if (m_bRemote && m_bClientGone) {
        AfxMessageBox(
            QStringLiteral(
                "Impossibile ricaricare il documento: il programma che lo ha creato è stato chiuso."),
            MB_ICONEXCLAMATION);
        return false;
    }
    GetReport().ReloadReport(nullptr);
    SetPrintCaption(0);
    m_bSized = true;
    m_nCurPage = -1;
    SetCurPage(0);
    return true;
}

void CDorvoPrintDoc::UpdateViews() {
    for (CView* view : GetViews())
        view->update();
}
