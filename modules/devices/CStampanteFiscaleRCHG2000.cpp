/*
 * Drives cash registers over one of two channels: a transfer program that reads a file of records,
 * or a direct link that takes records one at a time. Programming jobs run through Programma, which
 * collects fixed-width records and hands them to Record, the point where the channels part.
 * Promotions, receipts, sales read-back, closure and table clearing need the file channel, since
 * the link is refused there. Create and Open must both have succeeded before a job that builds
 * records.
 */
#include "devices/CStampanteFiscaleRCHG2000.h"
#include "dblib/CEANCode.h"
#include "dblib/Decimal.h"
#include "devices/CCassaFolder.h"
#include "devices/CDeviceLink.h"
#include "devices/CStampanteFiscaleException.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRegistry.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "warehouse/CArticoloCompletoSet.h"
#include "warehouse/CArticoloPromozioneListSet.h"
#include "warehouse/CDocumentoSet.h"
#include "data/warehouse/CDomainArticoloMagazzino.h"
#include "data/warehouse/CDomainPromozione.h"
#include "devices/CScontrinoDocumento.h"
#include "warehouse/CIvaSet.h"
#include "warehouse/CPromozioneCompletaSet.h"
#include "warehouse/CRepartoCompletoSet.h"
#include "warehouse/CVociDocumentoScontrinoSet.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace {

IStampanteFiscale* makeG2000(CDatabase* database) {
    return new CStampanteFiscaleRCHG2000(database);
}
// Registers the driver during static initialisation. RegisterDriver returns nothing, so the comma
// expression supplies the true that this constant is initialised with.
const bool registeredG2000 =
    (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleRCHG2000"), &makeG2000), true);

// Entries 1 to 235 belong to single-article promotions and 236 to 255 to mix & match, which leaves
// 255 - 235 = 20 places for the second kind. Moving the first limit moves the second range too,
// and the numbers in the error texts must follow.
constexpr int kMaxPromozioniArticolo = 235;
constexpr int kMaxEntry = 255;
constexpr int kMaxArticoliMixMatch = 50;

Decimal number(const QString& text) {
    Decimal value(0);
    if (!text.trimmed().isEmpty() && !value.FromString(text.trimmed(), LOCALE_INVARIANT))
        value = Decimal(0);
    return value;
}

QString invariant(Decimal value, int decimals) {
    return value.Round3(decimals).ToString2(LOCALE_INVARIANT, false);
}

QString zeros(int n) {
    return QString(n, QLatin1Char('0'));
}

// Day, month and two-digit year without separators: 5 March 2024 gives 050324.
QString dataRecord(const COleDateTime& d) {
    return QStringLiteral("%1%2%3")
        .arg(d.GetDay(), 2, 10, QLatin1Char('0'))
        .arg(d.GetMonth(), 2, 10, QLatin1Char('0'))
        .arg(d.GetYear() % 100, 2, 10, QLatin1Char('0'));
}

QString dbText(const CDBException& e) {
    return e.m_strError;
}

QString numeroEntry(int entry) { return QStringLiteral("%1").arg(entry, 4, 10, QLatin1Char('0')); }

} // namespace

// Switches on the features the driver offers: the loop covers an unbroken range of enum values, so
// a feature inserted between its two ends is switched on as well.
CStampanteFiscaleRCHG2000::CStampanteFiscaleRCHG2000(CDatabase* database) : IStampanteFiscale(database) {
    for (int f = eFeatureProgrammazione; f <= eFeatureDeleteVendite; ++f)
        m_features[std::size_t(f)] = 1;
    m_features[eFeaturePrintDocumento] = 1;
    m_features[eFeatureScontrino] = 1;
    SetTastiera({"1047", "1053", "1065", "1040", "1001", "1019", "1060"});
    SetFileNames(QStringLiteral("cmd900.err"), QStringLiteral("cmd900.log"), QStringLiteral("Dati.tx"),
                 QStringLiteral("Dati.rx"));
}

CStampanteFiscaleRCHG2000::~CStampanteFiscaleRCHG2000() {
    delete m_pLink;
}

void CStampanteFiscaleRCHG2000::SetTastiera(const Tastiera& codici) {
    keyInizio = QLatin1String(codici.inizio);
    keyDecimali = QLatin1String(codici.decimali);
    keyDopoUno = QLatin1String(codici.dopoUno);
    keySubtotale = QLatin1String(codici.subtotale);
    keyChiusura = QLatin1String(codici.chiusura);
    keySconto = QLatin1String(codici.sconto);
    keyPer = QLatin1String(codici.per);
}

// ---- Encodings ----

QString CStampanteFiscaleRCHG2000::Testo(const QString& text, int n, bool descrizione) {
    // Compatibility decomposition splits an accented letter into its base and a combining mark,
    // and the filter then drops the mark: "è" leaves "e". Characters with no plain ASCII part
    // disappear altogether. Filtering comes before StrSpan, so the field width is counted on the
    // characters that are really sent. In descriptions # becomes a blank, because receipt lines
    // use that character as a mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString clean;
    clean.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E)
            continue;
        clean += descrizione && c == QLatin1Char('#') ? QChar(' ') : c;
    }
    return StrSpan(clean, n);
}

QString CStampanteFiscaleRCHG2000::CifreImporto(const Decimal& value) {
    return invariant(value, 2).remove(QLatin1Char('.'));
}

QString CStampanteFiscaleRCHG2000::CampoImporto(const Decimal& value, int n) {
    // An amount too wide for its field raises an exception instead of being cut, since losing a
    // digit would program another price. With n = 6, 9999.99 gives 999999 and fits, while 10000.00
    // has seven digits and throws.
    const QString digits = CifreImporto(value);
    if (digits.size() > n)
        throw CStampanteFiscaleException(
            QStringLiteral("Importo %1 troppo grande per il misuratore").arg(invariant(value, 2)),
            QStringLiteral("L'importo %1 non sta nelle %2 cifre del campo del misuratore.")
                .arg(invariant(value, 2))
                .arg(n));
    return StrNumericSpan(digits, n);
}

QString CStampanteFiscaleRCHG2000::CodiceArticolo(const QString& ean) {
    // The register's code field holds twelve digits without the check digit. An EAN-8 such as
    // 80012345 loses its last digit and gains five zeros, giving 000008001234; an EAN-13 keeps its
    // first twelve. CercaArticolo does the reverse when sales come back, so the two must change
    // together.
    if (ean.size() == 8)
        return QStringLiteral("00000") + ean.left(7);
    if (ean.size() >= 12)
        return ean.left(12);
    return StrNumericSpan(ean, 12);
}

// A record of 50 characters: 2 + 12 for the code, 20 for the description, 8 for the price, 1, 1
// for the VAT code, 2 for the department and 4 zeros. The other record builders keep the same
// total, so a field that changes width must be balanced by the filler. An article without a
// department is sent with 60.
QString CStampanteFiscaleRCHG2000::RecordArticolo(const QString& ean, const QString& descrizione,
                                                  const Decimal& prezzoIvato, long codiceCassaIva,
                                                  const QString& idReparto, bool repartoNull) {
    const QString reparto = repartoNull ? QStringLiteral("60") : idReparto.left(2);
    return QStringLiteral("11") + Testo(CodiceArticolo(ean), 12) + Testo(descrizione, 20, true) +
           CampoImporto(prezzoIvato, 8) + QLatin1Char('4') +
           StrNumericSpan(QString::number(codiceCassaIva), 1) + StrNumericSpan(reparto, 2) + zeros(4);
}

QString CStampanteFiscaleRCHG2000::RecordIva(long codiceCassa, const Decimal& aliquota) {
    return QStringLiteral("34") + StrNumericSpan(QString::number(codiceCassa), 2) +
           CampoImporto(aliquota, 4) + zeros(42);
}

QString CStampanteFiscaleRCHG2000::RecordReparto(const QString& id, const QString& descrizione,
                                                 const Decimal& prezzoUno, const Decimal& prezzoDue,
                                                 const Decimal& massimo, const Decimal& minimo,
                                                 long codiceCassaIva) {
    const QString cifreMassimo = CifreImporto(massimo);
    const QString cifreMinimo = CifreImporto(minimo);
    // One digit holds how many digits a limit has: up to 9,999,999.99.
    CampoImporto(massimo, 9);
    // Called for its exception and not for its value: with ten digits the length would take two
    // characters and shift the rest of the record.
    CampoImporto(minimo, 9);
    const QString limiteMinimo =
        minimo.IsZero() ? QStringLiteral("00") : cifreMinimo.left(1) + QString::number(cifreMinimo.size());
    return QStringLiteral("01") + StrNumericSpan(id.left(2), 2) + Testo(descrizione, 20, true) +
           CampoImporto(prezzoUno, 6) + CampoImporto(prezzoDue, 6) + zeros(4) + cifreMassimo.left(1) +
           QString::number(cifreMassimo.size()) + limiteMinimo + QLatin1Char('0') +
           QString::number(codiceCassaIva).left(1) + zeros(4);
}

QStringList CStampanteFiscaleRCHG2000::RecordsMsgHallo(const QStringList& rows) {
    QStringList records;
    records << QStringLiteral("57") + zeros(18) + StrNumericSpan(QString::number(rows.size()), 2) + zeros(28);
    for (int i = 0; i < rows.size(); ++i)
        records << QStringLiteral("5700") + StrNumericSpan(QString::number(i + 1), 2) +
                       Testo(rows.at(i), 14) + zeros(30);
    return records;
}

// The first record splits the number of rows into two digits, at most five in the first and the
// rest in the second: 7 rows give 5 and 2, 3 rows give 3 and 0.
QStringList CStampanteFiscaleRCHG2000::RecordsMsgHead(const QStringList& rows) {
    const qsizetype n = rows.size();
    QStringList records;
    records << QStringLiteral("27") + StrNumericSpan(QString::number(std::min<qsizetype>(n, 5)), 1) +
                   StrNumericSpan(QString::number(n > 5 ? n - 5 : 0), 1) + zeros(46);
    for (int i = 0; i < n; ++i)
        records << QStringLiteral("32") + StrNumericSpan(QString::number(i + 1), 2) + QStringLiteral("00") +
                       Testo(rows.at(i), 28) + zeros(16);
    return records;
}

bool CStampanteFiscaleRCHG2000::IsCodiceValido(const QString& code) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    return digits.match(code).hasMatch();
}

// ---- Connection ----

bool CStampanteFiscaleRCHG2000::Create(QObject*) {
    m_bCreate = true;
    return true;
}

bool CStampanteFiscaleRCHG2000::Destroy() {
    Close();
    m_bCreate = false;
    return true;
}

// A second Open without Close is refused and leaves the working link alone. With the file channel
// there is nothing to connect, so just the flag is set. A failed connection leaves m_bOpen false,
// and the next Open replaces the link object.
bool CStampanteFiscaleRCHG2000::Open() {
    if (m_bOpen)
        return false;
    if (!IsFileChannel()) {
        const QString folder = Folder();
        delete m_pLink;
        m_pLink = new CDeviceLink(folder.isEmpty() ? QString()
                                                   : QDir(folder).filePath(QStringLiteral("rchcom.log")));
        QString error;
        if (!m_pLink->Open(CDeviceLink::Target(m_nPort, m_strParametri), &error)) {
            Log(error);
            WriteErrorMessageToFile(error);
            return false;
        }
    }
    m_bOpen = true;
    return true;
}

bool CStampanteFiscaleRCHG2000::Close() {
    if (m_pLink)
        m_pLink->Close();
    m_bOpen = false;
    return true;
}

// ---- Programming ----

bool CStampanteFiscaleRCHG2000::Inizio() {
    // Files of the previous job go first, even if this one then cannot start, so that an old error
    // or log is not read as its outcome. The link sends records directly and needs no output file.
    DeleteOutputFile();
    DeleteErrorFile();
    DeleteLogFile();
    if (!IsCreate() || !IsOpen())
        return false;
    return !IsFileChannel() || OpenOutputFile();
}

// The register confirms a record with 1001; another reply is shown as an error code, and a link
// failure with the text of its outcome. The record is logged before it is sent, so the log also
// holds the one that failed.
bool CStampanteFiscaleRCHG2000::SendRecord(const QString& record) {
    Log(record);
    const CDeviceLink::CReply reply =
        m_pLink ? m_pLink->Exchange(QStringLiteral("200|") + record + QStringLiteral("|01"))
                : CDeviceLink::CReply();
    if (reply.Ok() && reply.text == QLatin1String("1001"))
        return true;
    QString text;
    if (reply.Ok()) {
        text = QStringLiteral("Errore di trasmissione\nRiga: %1\nCodice errore %2").arg(record, reply.text);
    } else {
        text = QStringLiteral("Errore di trasmissione\nRiga: %1\n%2")
                   .arg(record, CDeviceLink::OutcomeText(reply.outcome));
        if (!reply.text.isEmpty())
            text += QStringLiteral(": ") + reply.text;
    }
    WriteErrorMessageToFile(text);
    AfxMessageBox(text, MB_ICONWARNING);
    return false;
}

// Records of both channels pass here, and here a cancel request takes effect between them. With
// the link each record reaches the register at once, so stopping halfway leaves the earlier ones
// programmed. With the file channel they merely gather in the output file, and nothing is sent
// until TransmitDati.
bool CStampanteFiscaleRCHG2000::Record(const QString& record) {
    if (CheckCancel())
        return false;
    if (!IsFileChannel())
        return SendRecord(record);
    if (!WriteText(*m_pOutputFile, record + QLatin1Char('\n'))) {
        AfxMessageBox(QStringLiteral("Impossibile scrivere il file %1").arg(GetOutputFileName()),
                      MB_ICONWARNING);
        return false;
    }
    return true;
}

// Closes the output file even after a failure, and before the transfer program reads it. A failed
// job stops here, so a partial file is not transmitted.
bool CStampanteFiscaleRCHG2000::Fine(bool ok) {
    if (!IsFileChannel())
        return ok;
    CloseOutputFile();
    return ok && TransmitDati();
}

bool CStampanteFiscaleRCHG2000::TransmitDati() {
    if (!IsFileChannel())
        return true;
    return SendCommand(QStringLiteral("200"));
}

// Frame for a programming job: leggi fills the complete list first, and the records are written
// after it returns true. A database error or an oversized amount met while reading therefore
// leaves the register as it was. Both kinds of exception end here as a message and false, and Fine
// still closes the file.
bool CStampanteFiscaleRCHG2000::Programma(const std::function<bool(QStringList&)>& leggi) {
    if (!Inizio())
        return false;
    bool ok = false;
    try {
        QStringList records;
        ok = leggi(records) && WriteRighe(records);
    } catch (const CDBException& e) {
        AfxMessageBox(dbText(e), MB_ICONWARNING);
        ok = false;
    } catch (const CStampanteFiscaleException& e) {
        WriteErrorMessageToFile(e.GetErrorMessage());
        WriteLogMessageToFile(e.GetLogMessage(), false);
        AfxMessageBox(e.GetErrorMessage(), MB_ICONWARNING);
        ok = false;
    }
    return Fine(ok);
}

bool CStampanteFiscaleRCHG2000::SendArticoli(bool soloModificati) {
    return Programma([&](QStringList& records) {
        CArticoloCompletoSet rs(m_pDatabase);
        // Codes from 0 to 6 pass here, while SendIVA programs 1 to 6. An article with no EAN or
        // with a VAT code outside the range is left out silently. F_MODIFICATO is read to choose
        // the changed articles and is not reset by this method.
        rs.m_strFilter = QStringLiteral(
            "(CODICE_EAN IS NOT NULL) AND (CODICE_EAN <> '') AND (CODICE_CASSA_IVA IS NOT NULL) AND "
            "(CODICE_CASSA_IVA >= 0) AND (CODICE_CASSA_IVA <= 6)");
        if (soloModificati)
            rs.m_strFilter += QStringLiteral(" AND (F_MODIFICATO = 1)");
        rs.m_strSort = QStringLiteral("CODICE_EAN");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The stored price is net, so VAT is added first and the rounding comes last: 1.99 at
            // 22% is 1.99 × 1.22 = 2.4278, sent as 2.43.
            Decimal prezzo =
                number(rs.m_PREZZO_PZ_EURO) * (Decimal(1) + number(rs.m_ALIQUOTA_IVA) / Decimal(100));
            records << RecordArticolo(rs.m_CODICE_EAN, rs.m_DESCRIZIONE_RIDOTTA, prezzo.Round3(2),
                                      rs.m_CODICE_CASSA_IVA, rs.m_ID_REPARTO,
                                      rs.IsFieldNull(&rs.m_ID_REPARTO));
        }
        rs.Close();
        return true;
    });
}

bool CStampanteFiscaleRCHG2000::SendIVA() {
    return Programma([&](QStringList& records) {
        CIvaSet rs(m_pDatabase);
        rs.m_strFilter =
            QStringLiteral("(CODICE_CASSA IS NOT NULL) AND (CODICE_CASSA >= 1) AND (CODICE_CASSA <= 6)");
        rs.m_strSort = QStringLiteral("CODICE_CASSA");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            records << RecordIva(rs.m_CODICE_CASSA, number(rs.m_ALIQUOTA));
        rs.Close();
        return true;
    });
}

// A department without a VAT code is sent with 0. One department whose prices do not fit their
// fields stops the whole job, before anything is sent.
bool CStampanteFiscaleRCHG2000::SendReparti() {
    return Programma([&](QStringList& records) {
        CRepartoCompletoSet rs(m_pDatabase);
        rs.m_strSort = QStringLiteral("REP_ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            records << RecordReparto(
                rs.m_REP_ID, rs.m_REP_DESCRIZIONE, number(rs.m_REP_PREZZO_UNO), number(rs.m_REP_PREZZO_DUE),
                number(rs.m_REP_PREZZO_MASSIMO), number(rs.m_REP_PREZZO_MINIMO),
                rs.IsFieldNull(&rs.m_REP_IVA_CODICE_CASSA) ? 0 : rs.m_REP_IVA_CODICE_CASSA);
        }
        rs.Close();
        return true;
    });
}

// A clearing job is a single record, its code followed by zeros. With the link it does nothing but
// remove the previous job's files, through Inizio, and return false.
bool CStampanteFiscaleRCHG2000::Cancella(const char* codice) {
    if (!IsFileChannel()) {
        // Only the transfer program clears the register's tables.
        Inizio();
        return false;
    }
    return Programma([codice](QStringList& records) {
        records << QLatin1String(codice) + zeros(48);
        return true;
    });
}

bool CStampanteFiscaleRCHG2000::DeleteArticoli() {
    return Cancella("13");
}

bool CStampanteFiscaleRCHG2000::DeletePromozioni() {
    return Cancella("21");
}

bool CStampanteFiscaleRCHG2000::WriteRighe(const QStringList& lines) {
    for (const QString& line : lines)
        if (!Record(line))
            return false;
    return true;
}

bool CStampanteFiscaleRCHG2000::SendMsgHallo(const QStringList& rows) {
    return Programma([&](QStringList& records) {
        records = RecordsMsgHallo(rows);
        return true;
    });
}

bool CStampanteFiscaleRCHG2000::SendMsgHead(const QStringList& rows) {
    return Programma([&](QStringList& records) {
        records = RecordsMsgHead(rows);
        return true;
    });
}

// ---- The transfer program ----

QString CStampanteFiscaleRCHG2000::ProgrammaTrasferimento(QString& motivo) {
    // Gives the path of the configured program, or an empty string with the reason in motivo. The
    // checks go from the setting to the file itself, so the reason names the first condition that
    // fails. stat follows symbolic links, so type and permissions are those of the target.
    QString path;
    if (!CRegistry::ReadString(HKEY_LOCAL_MACHINE, SettingKey(), SettingName(), path) ||
        path.trimmed().isEmpty()) {
        motivo = QStringLiteral("programma di trasferimento non configurato (%1)").arg(SettingName());
        return {};
    }
    path = path.trimmed();
    if (!QDir::isAbsolutePath(path)) {
        motivo = QStringLiteral("il percorso del programma di trasferimento non è assoluto: %1").arg(path);
        return {};
    }
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0) {
        motivo = QStringLiteral("%1: %2").arg(path, GetErrorMessage());
        return {};
    }
    if (!S_ISREG(info.st_mode) || ::access(native.constData(), X_OK) != 0) {
        motivo = QStringLiteral("%1 non è un programma eseguibile").arg(path);
        return {};
    }
    // The program runs with the rights of this process, so one that its group or other users can
    // rewrite is refused.
    if (info.st_mode & (S_IWGRP | S_IWOTH)) {
        motivo = QStringLiteral("%1 è modificabile da altri utenti").arg(path);
        return {};
    }
    return path;
}

// Runs the transfer program with a command code as its one argument and waits for it to end. The
// verdict comes from the error file: the old one is deleted before the start, and success means a
// normal end with no new one. The exit code plays no part.
bool CStampanteFiscaleRCHG2000::SendCommand(const QString& command) {
    if (!IsFileChannel())
        return false;
    if (!IsCodiceValido(command)) {
        const QString text =
            QStringLiteral("Codice comando non valido: \"%1\".\nIl codice è formato da 1 a 4 cifre.")
                .arg(command);
        Log(text);
        AfxMessageBox(text, MB_ICONWARNING);
        return false;
    }
    QString motivo;
    const QString program = ProgrammaTrasferimento(motivo);
    const QString folder = Folder();
    if (program.isEmpty() || folder.isEmpty()) {
        if (folder.isEmpty())
            motivo = QStringLiteral("cartella %1 non disponibile").arg(CCassaFolder::Path(m_strPostazione));
        AfxMessageBox(QStringLiteral("Impossibile creare il nuovo processo:\n ") + motivo,
                      MB_ICONINFORMATION);
        // When StampaScontrino is the caller, it has already set the outcome to unknown; as the
        // program cannot start, the outcome goes back to not printed.
        SetEsitoScontrino(eEsitoNonStampato);
        return false;
    }
    // If the old error file cannot be removed, the run is given up, since its presence afterwards
    // would read as a failure of this command.
    if (!DeleteErrorFile())
        return false;
    Log(QStringLiteral("%1 %2").arg(QFileInfo(program).fileName(), command));
    QProcess process;
    process.setProgram(program);
    process.setArguments({command});
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(30000)) {
        AfxMessageBox(QStringLiteral("Impossibile creare il nuovo processo:\n ") + process.errorString(),
                      MB_ICONINFORMATION);
        // Nothing reached the register.
        SetEsitoScontrino(eEsitoNonStampato);
        return false;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    bool stopped = false;
    // Waits in steps of 100 ms, so that a cancel or the time limit takes effect quickly. A false
    // from waitForFinished can also mean that the process has just ended, hence the second look at
    // its state.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (elapsed.elapsed() >= m_nTempoMassimo || CheckCancel()) {
            stopped = true;
            process.terminate();
            if (!process.waitForFinished(3000)) {
                process.kill();
                process.waitForFinished(3000);
            }
            break;
        }
    }
    if (stopped) {
        // A cancel is logged but leaves no error file; running out of time writes both. The
        // receipt outcome is not touched, because the program may already have sent data.
        const QString text = WasCancelled()
                                 ? CancelledText()
                                 : QStringLiteral("Il programma di trasferimento non ha terminato entro "
                                                  "il tempo massimo ed è stato interrotto");
        Log(text);
        if (!WasCancelled())
            WriteErrorMessageToFile(text);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        const QString text = QStringLiteral("Il programma di trasferimento è terminato in modo anomalo");
        Log(text);
        WriteErrorMessageToFile(text);
        return false;
    }
    return !FileExists(GetErrorFileName());
}

bool CStampanteFiscaleRCHG2000::SendChiusura() {
    return SendCommand(QStringLiteral("420"));
}

bool CStampanteFiscaleRCHG2000::DeleteVendite() {
    return SendCommand(QStringLiteral("424"));
}

// ---- Promotions ----

QString CStampanteFiscaleRCHG2000::GetFiltroPromozioni(QVariantList& params) const {
    // Appends its values to params in the order of its placeholders, so callers must add theirs
    // after this call. The dates are compared with today at midnight: a promotion whose end is
    // stored as today 00:00 still counts today, and a missing end date leaves it open.
    const QDate today = CClock::Now().date();
    params << QVariant::fromValue(qlonglong(m_lIdSocieta)) << QDateTime(today, QTime(0, 0))
           << QDateTime(today, QTime(0, 0));
    return QStringLiteral(
        "(ID_SOCIETA = ?) AND (DATA_INIZIO <= ?) AND ((DATA_FINE >= ?) OR (DATA_FINE IS NULL))");
}

QString CStampanteFiscaleRCHG2000::GetDescrizionePromozione(CPromozioneCompletaSet& promozione) {
    CDomainPromozione domain(m_pDatabase);
    domain.FromRecordset(promozione);
    QString tipo;
    domain.Get_TIPO_PROMOZIONE(tipo);
    QString text =
        domain.Get_DESCRIZIONE() + QStringLiteral(" (") + tipo + QStringLiteral(")") +
        QStringLiteral(" dal ") +
        (promozione.IsFieldNull(&promozione.m_DATA_INIZIO) ? QString() : promozione.m_DATA_INIZIO.Format());
    if (!promozione.IsFieldNull(&promozione.m_DATA_FINE) &&
        promozione.m_DATA_FINE.GetStatus() == COleDateTime::valid)
        text += QStringLiteral(" al ") + promozione.m_DATA_FINE.Format();
    return text;
}

// Checks one article row before its records are written and throws at the first condition that
// fails, which ends the promotion job. The article must be in no other promotion valid today, of
// either kind, and have an EAN and a department whose VAT is its own. The error text names the
// promotion, the log text the remedy.
void CStampanteFiscaleRCHG2000::CheckArticoloPromozione(CArticoloPromozioneListSet& articolo,
                                                        CPromozioneCompletaSet& promozione) {
    const QString art = articolo.m_ARTICOLO_ID;
    auto fail = [&](const QString& log) {
        throw CStampanteFiscaleException(
            QStringLiteral("PROMOZIONE: ") + GetDescrizionePromozione(promozione), log);
    };
    {
        CArticoloPromozioneListSet altre(m_pDatabase);
        QVariantList params;
        altre.m_strFilter =
            GetFiltroPromozioni(params) + QStringLiteral(" AND (ARTICOLO_ID = ?) AND (ID <> ?)");
        params << art << QVariant::fromValue(qlonglong(promozione.m_ID));
        altre.setFilterParams(params);
        altre.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        const bool exists = !altre.IsEOF();
        altre.Close();
        if (exists)
            fail(QStringLiteral("Attenzione: l'articolo ") + art +
                 QStringLiteral(" è già inserito in una promozione.\n") +
                 QStringLiteral(
                     "E' impossibile avere lo stesso articoli in due o più differenti promozioni.\n"));
    }
    if (articolo.IsFieldNull(&articolo.m_ARTICOLO_CODICE_EAN) || articolo.m_ARTICOLO_CODICE_EAN.isEmpty())
        fail(QStringLiteral("Attenzione: l'articolo ") + art +
             QStringLiteral(" non possiede un CODICE EAN.\n") +
             QStringLiteral("Impostare il CODICE EAN per questo articolo ed eseguire:\n") +
             QStringLiteral("1) Lanciare la procedura di Programmazione degli ARTICOLI\n") +
             QStringLiteral("2) Lanciare la procedura di Programmazione delle PROMOZIONI."));
    if (articolo.IsFieldNull(&articolo.m_REPARTO_ID))
        fail(QStringLiteral("Attenzione: l'articolo ") + art +
             QStringLiteral(" non è associato ad un REPARTO.\n") +
             QStringLiteral("Impostare il REPARTO per questo articolo ed eseguire:\n") +
             QStringLiteral("1) Lanciare la procedura di Programmazione degli ARTICOLI\n") +
             QStringLiteral("2) Lanciare la procedura di Programmazione delle PROMOZIONI.\n\n") +
             QStringLiteral("N.B.: Assicurarsi che il reparto a cui sarà associato l'articolo sia ") +
             QStringLiteral("configurato con la stessa aliquota IVA dell'articolo."));
    // Nullness is compared besides the values, so that a missing VAT on one side does not pass for
    // equal to a stored value on the other. Two missing ones with equal values pass.
    if (articolo.IsFieldNull(&articolo.m_REPARTO_IVA_ID) != articolo.IsFieldNull(&articolo.m_IVA_ID) ||
        articolo.m_REPARTO_IVA_ID != articolo.m_IVA_ID)
        fail(QStringLiteral("Attenzione: l'articolo ") + art +
             QStringLiteral(" non è associato al un REPARTO corretto.\n") +
             QStringLiteral("Il REPARTO associato a questo articolo possiede un'aliquota ") +
             QStringLiteral("IVA differente da quella dell'articolo.\n") +
             QStringLiteral(
                 "Associare l'articolo ad un reparto con la stessa aliquota iva dell'articolo stesso.\n\n") +
             QStringLiteral("Successivamente sarà necessario eseguire:\n") +
             QStringLiteral("1) Lanciare la procedura di Programmazione degli ARTICOLI\n") +
             QStringLiteral("2) Lanciare la procedura di Programmazione delle PROMOZIONI.\n"));
}

// Writes the record that opens an entry. What CalcolaImportoSconto gives is multiplied by the
// quantity: 0.50 with a quantity of 3 is sent as 1.50. The quantity keeps its last two digits. A
// record that is not written becomes an exception, which carries the stop through the nested loops
// up to SendPromozioni.
void CStampanteFiscaleRCHG2000::WriteRecordPromozione(int entry, CPromozioneCompletaSet& promozione,
                                                      CArticoloPromozioneListSet& articolo) {
    CDomainPromozione domain(m_pDatabase);
    domain.FromRecordset(promozione);
    const Decimal q = Decimal(domain.Get_QUANTITA_PROMOZIONE()).Round3(0);
    const Decimal sconto = (domain.CalcolaImportoSconto(articolo.m_ARTICOLO_ID, true) * q).Round3(2);
    const QString record = QStringLiteral("19") + numeroEntry(entry) +
                           Testo(CodiceArticolo(articolo.m_ARTICOLO_CODICE_EAN), 12) +
                           Testo(domain.Get_DESCRIZIONE().left(20), 20, true) + CampoImporto(sconto, 6) +
                           StrNumericSpan(invariant(q, 0).right(2), 2) +
                           QString::number(articolo.m_IVA_CODICE_CASSA).right(1) + zeros(3);
    if (!Record(record))
        throw CStampanteFiscaleException(CancelledText(), CancelledText());
}

// Adds a further article to an entry that WriteRecordPromozione has opened, so it must carry that
// entry's number and follow its record.
void CStampanteFiscaleRCHG2000::WriteRecordMixMatch(int entry, CArticoloPromozioneListSet& articolo) {
    const QString record = QStringLiteral("20") + numeroEntry(entry) +
                           Testo(CodiceArticolo(articolo.m_ARTICOLO_CODICE_EAN), 12) + zeros(32);
    if (!Record(record))
        throw CStampanteFiscaleException(CancelledText(), CancelledText());
}

// Both date fields are filled even when the promotion lacks one: the start becomes today, the end
// the day 365 days from now. An open-ended promotion thus gets a fresh year each time it is sent.
void CStampanteFiscaleRCHG2000::WriteRecordValidita(CPromozioneCompletaSet& promozione, int entry) {
    const QDateTime now = CClock::Now();
    const COleDateTime inizio =
        promozione.IsFieldNull(&promozione.m_DATA_INIZIO) ? COleDateTime(now) : promozione.m_DATA_INIZIO;
    const COleDateTime fine = promozione.IsFieldNull(&promozione.m_DATA_FINE) ? COleDateTime(now.addDays(365))
                                                                              : promozione.m_DATA_FINE;
    const QString record = QStringLiteral("22") + numeroEntry(entry) +
                           dataRecord(inizio) + dataRecord(fine) + zeros(32);
    if (!Record(record))
        throw CStampanteFiscaleException(CancelledText(), CancelledText());
}

// The argument subtotale selects the kind: 0 for promotions on single articles, 1 for mix & match.
// Its value is appended after those of the shared filter, in placeholder order. The sort by ID
// fixes which promotion gets which entry number.
void CStampanteFiscaleRCHG2000::ApriPromozioni(CPromozioneCompletaSet& promozioni, int subtotale) {
    QVariantList params;
    promozioni.m_strFilter = GetFiltroPromozioni(params) + QStringLiteral(" AND (F_SUBTOTALE = ?)");
    params << subtotale;
    promozioni.setFilterParams(params);
    promozioni.m_strSort = QStringLiteral("ID");
    promozioni.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
}

void CStampanteFiscaleRCHG2000::ApriArticoli(CArticoloPromozioneListSet& articoli, long idPromozione) {
    articoli.m_strFilter = QStringLiteral("ID = ?");
    articoli.setFilterParams({QVariant::fromValue(qlonglong(idPromozione))});
    articoli.m_strSort = QStringLiteral("ARTICOLO_CODICE_EAN");
    articoli.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
}

// Each pair of promotion and article takes its own entry: two promotions with three and two
// articles use entries 1 to 5. The limit is tested before the number grows, so entry 235 is still
// written and the next article throws.
void CStampanteFiscaleRCHG2000::SendPromozioniArticolo() {
    CPromozioneCompletaSet promozioni(m_pDatabase);
    ApriPromozioni(promozioni, 0);
    int entry = 0;
    for (; !promozioni.IsEOF(); promozioni.MoveNext()) {
        CArticoloPromozioneListSet articoli(m_pDatabase);
        ApriArticoli(articoli, promozioni.m_ID);
        for (; !articoli.IsEOF(); articoli.MoveNext()) {
            CheckArticoloPromozione(articoli, promozioni);
            if (entry >= kMaxPromozioniArticolo)
                throw CStampanteFiscaleException(
                    QStringLiteral("PROMOZIONE: ") + GetDescrizionePromozione(promozioni),
                    QStringLiteral(
                        "Attenzione: il numero di promozioni su singolo articolo è maggiore di 235.\n"
                        "Il misuratore ne può memorizzare solo 235.\nInvio promozioni fallito!"));
            ++entry;
            WriteRecordPromozione(entry, promozioni, articoli);
            WriteRecordValidita(promozioni, entry);
        }
        articoli.Close();
    }
    promozioni.Close();
}

void CStampanteFiscaleRCHG2000::SendPromozioniMixMatch() {
    CPromozioneCompletaSet promozioni(m_pDatabase);
    ApriPromozioni(promozioni, 1);
    // Starts from the last single-article number, so the first mix & match entry is 236 whether or
    // not the earlier range is full.
    int entry = kMaxPromozioniArticolo;
    for (; !promozioni.IsEOF(); promozioni.MoveNext()) {
        CArticoloPromozioneListSet articoli(m_pDatabase);
        ApriArticoli(articoli, promozioni.m_ID);
        // A promotion without articles takes no entry.
        if (articoli.IsEOF()) {
            articoli.Close();
            continue;
        }
        if (entry >= kMaxEntry)
            throw CStampanteFiscaleException(
                QStringLiteral("PROMOZIONE: ") + GetDescrizionePromozione(promozioni),
                QStringLiteral("Attenzione: il numero di promozioni mix & match è maggiore di 20.\n"
                               "Il misuratore ne può memorizzare solo 20.\nInvio promozioni fallito!"));
        int k = 0;
        for (; !articoli.IsEOF(); articoli.MoveNext()) {
            if (++k > kMaxArticoliMixMatch)
                throw CStampanteFiscaleException(
                    QStringLiteral("PROMOZIONE: ") + GetDescrizionePromozione(promozioni),
                    QStringLiteral(
                        "Attenzione: il numero di articoli collegati a questa promozione è troppo elevato.\n"
                        "Ciascuna promozione può contenere al massimo 50 articoli.\n"
                        "Invio promozioni fallito!"));
            CheckArticoloPromozione(articoli, promozioni);
            // The first article opens the next entry and the others join it. Taking the number
            // here, once an article is at hand, keeps the entries contiguous when a promotion has
            // none.
            if (k == 1)
                WriteRecordPromozione(++entry, promozioni, articoli);
            else
                WriteRecordMixMatch(entry, articoli);
        }
        articoli.Close();
        WriteRecordValidita(promozioni, entry);
    }
    promozioni.Close();
}

// Writes record by record while the database is read, unlike the Programma jobs, and so has its
// own error handling. A failure at any point closes the file and returns before TransmitDati, so
// the register keeps the promotions it has.
bool CStampanteFiscaleRCHG2000::SendPromozioni() {
    DeleteOutputFile();
    DeleteErrorFile();
    DeleteLogFile();
    if (!IsFileChannel() || !IsCreate() || !IsOpen())
        return false;
    if (!OpenOutputFile())
        return false;
    try {
        // The same clearing record as DeletePromozioni, placed first so that the new entries
        // replace the register's old ones.
        if (!Record(QStringLiteral("21") + zeros(48)))
            throw CStampanteFiscaleException(CancelledText(), CancelledText());
        SendPromozioniArticolo();
        SendPromozioniMixMatch();
    } catch (const CStampanteFiscaleException& e) {
        CloseOutputFile();
        WriteErrorMessageToFile(e.GetErrorMessage());
        WriteLogMessageToFile(e.GetLogMessage(), false);
        return false;
    } catch (const CDBException& e) {
        CloseOutputFile();
        WriteErrorMessageToFile(QStringLiteral("ERRORE DATABASE"));
        WriteLogMessageToFile(dbText(e), false);
        return false;
    }
    CloseOutputFile();
    return TransmitDati();
}

// ---- Sales read-back ----

QString CStampanteFiscaleRCHG2000::CercaArticolo(const QString& codice) {
    // Rebuilds the EAN from a code that has lost its check digit and leading zeros, and gives the
    // ID of the first candidate found, or an empty string. For 0012345678905 the sales file leaves
    // 1234567890; padded to 001234567890, its check digit is 5 again. Codes that fit no case are
    // looked up as they are.
    QStringList candidates;
    const bool digits =
        !codice.isEmpty() && std::all_of(codice.begin(), codice.end(), [](QChar c) { return c.isDigit(); });
    if (digits && codice.size() >= 8 && codice.size() <= 11) {
        // A code the register shortened by its leading zeros: first as the EAN-13 it was.
        const QString field = StrNumericSpan(codice, 12);
        candidates << field + QChar::fromLatin1(CEANCode::GetEAN13CheckDigit(field));
        candidates << codice;
    } else if (codice.size() == 7 && !codice.startsWith(QLatin1Char('2'))) {
        // Seven digits are taken as an EAN-8 without its check digit. Codes starting with 2 do not
        // come here and are looked up unchanged. When no check digit can be computed, the code
        // also stays as it is.
        const char check = CEANCode::GetEAN8CheckDigit(codice);
        candidates << (check ? codice + QChar::fromLatin1(check) : codice);
    } else if (codice.size() == 12) {
        const char check = CEANCode::GetEAN13CheckDigit(codice);
        candidates << (check ? codice + QChar::fromLatin1(check) : codice);
    } else {
        candidates << codice;
    }
    for (const QString& code : candidates) {
        CDomainArticoloMagazzino articolo(m_pDatabase);
        articolo.Set_ID(QString());
        articolo.Set_CODICE_EAN(code);
        if (articolo.DB_Load())
            return articolo.Get_ID();
    }
    return {};
}

// Asks the transfer program for the sales file and replaces the rows of VENDITA_MISURATORE. The
// old input file is deleted first, so that earlier sales are not read as new. The whole file is
// read and checked before the transaction opens: a bad line, a cancel or a failed lookup leaves
// the table untouched.
bool CStampanteFiscaleRCHG2000::ReadVendite() {
    DeleteInputFile();
    if (!SendCommand(QStringLiteral("404")))
        return false;
    struct Vendita {
        QString articolo;
        QString quantita;
        QString totale;
    };
    QList<Vendita> vendite;
    if (!OpenInputFile())
        return false;
    const QByteArray content = m_pInputFile->readAll();
    CloseInputFile();
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    auto bad = [this](int line) {
        const QString text =
            QStringLiteral("File delle vendite %1 non valido alla riga %2: le vendite precedenti "
                           "sono state mantenute")
                .arg(GetInputFileName())
                .arg(line);
        WriteErrorMessageToFile(text);
        AfxMessageBox(text, MB_ICONWARNING);
        return false;
    };
    try {
        const QList<QByteArray> lines = content.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (CheckCancel())
                return false;
            QString line = QString::fromLatin1(lines.at(i));
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.isEmpty() || !line.startsWith(QLatin1String("02")))
                continue;
            // The flag may have lost its trailing blank; anything shorter is cut.
            if (line.size() < 32)
                return bad(i + 1);
            QString codice = line.mid(2, 12);
            while (codice.endsWith(QLatin1Char(' ')))
                codice.chop(1);
            while (codice.startsWith(QLatin1Char('0')))
                codice.remove(0, 1);
            const QString importo = line.mid(14, 10);
            const QString quantita = line.mid(24, 8);
            if (!digitsOnly.match(importo).hasMatch() || !digitsOnly.match(quantita).hasMatch())
                return bad(i + 1);
            // Both fields have two implied decimals: an amount of 0000001250 is 12.50 and a
            // quantity of 00000300 is 3.00.
            Decimal totale = number(importo.left(8) + QLatin1Char('.') + importo.right(2));
            Decimal qta = number(quantita.left(6) + QLatin1Char('.') + quantita.right(2));
            // The flag carries the signs: ! makes the total negative, a double quote the quantity,
            // # both.
            const QChar flag = line.size() > 32 ? line.at(32) : QChar(' ');
            if (flag == QLatin1Char('!') || flag == QLatin1Char('#'))
                totale = totale.Negative();
            if (flag == QLatin1Char('"') || flag == QLatin1Char('#'))
                qta = qta.Negative();
            // A code that matches no article is dropped without a message, and the rest of the
            // file is still used.
            const QString articolo = CercaArticolo(codice);
            if (articolo.isEmpty())
                continue;
            vendite.append({articolo, qta.Round3(m_nPrecisioneQuantita).ToStoredString(),
                            totale.Round3(m_nPrecisioneTotali).ToStoredString()});
        }
    } catch (const CDBException& e) {
        AfxMessageBox(dbText(e), MB_ICONWARNING);
        return false;
    }
    // The previous rows go only together with the new ones arriving.
    if (!m_pDatabase->BeginTrans()) {
        AfxMessageBox(QStringLiteral("Impossibile aprire la transazione sul database"), MB_ICONWARNING);
        return false;
    }
    try {
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM VENDITA_MISURATORE"));
    } catch (const CDBException& e) {
        m_pDatabase->Rollback();
        AfxMessageBox(dbText(e), MB_ICONWARNING);
        return false;
    }
    for (const Vendita& v : vendite) {
        try {
            m_pDatabase->ExecuteSQL(
                QStringLiteral(
                    "INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES (?, ?, ?)"),
                {v.articolo, v.quantita, v.totale});
        } catch (const CDBException& e) {
            AfxMessageBox(dbText(e), MB_ICONWARNING);
        }
    }
    // If the commit fails, the rollback undoes the deletion together with the inserts, so the
    // previous rows stay.
    if (!m_pDatabase->CommitTrans()) {
        m_pDatabase->Rollback();
        AfxMessageBox(QStringLiteral("Impossibile salvare le vendite lette dal misuratore"), MB_ICONWARNING);
        return false;
    }
    return true;
}

// ---- Keyboard receipts ----

void CStampanteFiscaleRCHG2000::KeyNumber(QStringList& lines, const Decimal& valore, int decimali) const {
    // Turns a number into key presses, one line for each digit: 12.25 gives 1201, 1202, the
    // decimal key, 1202, 1205. A whole number gets no decimal key. Callers must pass a value that
    // is not negative and already rounded to decimali: 2.999 at two decimals would keep 2 as its
    // whole part while the fraction rounds to 1.00.
    const Decimal intero = Decimal(valore.Integer()).Round3(0);
    const Decimal frazione = Decimal(valore - intero).Round3(decimali);
    for (QChar c : intero.ToString2(LOCALE_INVARIANT, false))
        lines << QStringLiteral("120") + c;
    if (frazione > Decimal(0)) {
        lines << keyDecimali;
        const QString text = frazione.ToString2(LOCALE_INVARIANT, false);
        for (qsizetype i = 2; i < text.size(); ++i)
            lines << QStringLiteral("120") + text.at(i);
    }
}

// Builds the receipt as a list of key presses and sale lines, writes it to the output file and has
// the transfer program send it. The list is complete before the file is opened, so a refused line
// or an oversized price leaves nothing half written. An empty document gives true with the outcome
// not printed, so callers need both.
bool CStampanteFiscaleRCHG2000::StampaScontrino(long idDocumento, Decimal pagato) {
    // Nothing reaches the register before the whole receipt is written.
    SetEsitoScontrino(eEsitoNonStampato);
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    if (!IsCreate() || !IsOpen())
        return false;
    QStringList lines;
    Decimal scontoExtra(0);
    try {
        CDocumentoSet documento(m_pDatabase);
        documento.m_strFilter = QStringLiteral("ID = ?");
        documento.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        documento.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (documento.IsEOF()) {
            documento.Close();
            return false;
        }
        scontoExtra = number(documento.m_SCONTO_EXTRA).Round3(2);
        documento.Close();
        lines << keyInizio;
        KeyNumber(lines, Decimal(1), 0);
        lines << keyDopoUno;
        CVociDocumentoScontrinoSet voci(m_pDatabase);
        voci.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
        voci.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        voci.m_strSort = QStringLiteral("ID DESC");
        voci.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        for (; !voci.IsEOF(); voci.MoveNext()) {
            const Decimal quantita = number(voci.m_QUANTITA).Round3(3);
            // One returned item refuses the whole receipt. IsZero is asked too, so that a tiny
            // negative quantity rounded to zero is not taken for a return.
            if (quantita.IsNegative() && !quantita.IsZero()) {
                voci.Close();
                const QString text = QStringLiteral("Reso non gestito dal misuratore");
                WriteErrorMessageToFile(text);
                AfxMessageBox(text, MB_ICONWARNING);
                return false;
            }
            // The multiplier is keyed before the line it applies to: 3 pieces give 1203 and the
            // multiply key. A quantity of 1 needs neither.
            if (quantita != Decimal(1)) {
                KeyNumber(lines, quantita, 3);
                lines << keyPer;
            }
            // Sign and digits travel apart: -2.50 is written with the digits of 2.50 and the flag
            // #, a positive price with a blank.
            const Decimal prezzo = number(voci.m_PREZZO_IVATO).Round3(2);
            const QString cifre = CampoImporto(prezzo.Absolute(), 8);
            const QString flag = prezzo < Decimal(0) ? QStringLiteral("#") : QStringLiteral(" ");
            // The department of the line's VAT rate, so that the register books the line at that
            // rate; a sale line without one refuses the receipt, naming the article.
            QString reparto = QStringLiteral("01");
            if (CScontrinoDocumento::RepartoNumerato(voci.m_ID_REPARTO)) {
                reparto = StrNumericSpan(voci.m_ID_REPARTO.trimmed().left(2), 2);
            } else if (!prezzo.IsNegative() || prezzo.IsZero()) {
                const QString text = CScontrinoDocumento::SenzaReparto(voci.m_DESCRIZIONE, voci.m_ID_ARTICOLO,
                                                                       voci.m_ALIQUOTA_IVA);
                voci.Close();
                WriteErrorMessageToFile(text);
                AfxMessageBox(text, MB_ICONWARNING);
                return false;
            }
            QString descrizione = voci.m_DESCRIZIONE.left(18);
            descrizione.replace(QLatin1Char(','), QLatin1Char(' '));
            lines << QStringLiteral("#") + Testo(descrizione, 18, true) + QStringLiteral(" ") + cifre + flag +
                         reparto;
            const Decimal sconto = number(voci.m_SCONTO_1).Round3(2);
            if (sconto > Decimal(0)) {
                KeyNumber(lines, sconto, 2);
                lines << keySconto;
            }
        }
        voci.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(dbText(e), MB_ICONWARNING);
        return false;
    } catch (const CStampanteFiscaleException& e) {
        WriteErrorMessageToFile(e.GetErrorMessage());
        AfxMessageBox(e.GetErrorMessage(), MB_ICONWARNING);
        return false;
    }
    // The extra discount is keyed on the subtotal, and the subtotal key is pressed again after it.
    lines << keySubtotale;
    if (scontoExtra > Decimal(0)) {
        KeyNumber(lines, scontoExtra, 2);
        lines << keySconto << keySubtotale;
    }
    // The payment is keyed in cents without the decimal key: 20.00 becomes 2000, keyed as 1202 and
    // three times 1200. With nothing paid, the closing key follows alone.
    if (pagato > Decimal(0))
        KeyNumber(lines, Decimal(pagato * Decimal(100)).Round3(2), 2);
    lines << keyChiusura;
    // Written whole, before anything reaches the register.
    DeleteErrorFile();
    if (!OpenOutputFile())
        return false;
    bool written = true;
    for (const QString& line : lines)
        written = written && WriteText(*m_pOutputFile, line + QLatin1Char('\n'));
    CloseOutputFile();
    if (!written) {
        AfxMessageBox(QStringLiteral("Impossibile scrivere il file %1").arg(GetOutputFileName()),
                      MB_ICONWARNING);
        return false;
    }
    // Once the transfer runs, a refusal may come after the receipt closed.
    SetEsitoScontrino(eEsitoIgnoto);
    return SendCommand(QStringLiteral("100"));
}

// ---- What these registers do not provide ----

bool CStampanteFiscaleRCHG2000::ReadVenditeReparti() {
    return false;
}
bool CStampanteFiscaleRCHG2000::StampaScontrinoGenerico(long, Decimal, Decimal) {
    // Set even though nothing is attempted, so that the caller does not read the outcome of an
    // earlier receipt.
    SetEsitoScontrino(eEsitoNonStampato);
    return false;
}
bool CStampanteFiscaleRCHG2000::PrintDocumentoNonFiscale(long, Decimal) {
    return false;
}
bool CStampanteFiscaleRCHG2000::PrintBuonoSconto(const Decimal&, const CDomainEmissioneBuono&) {
    return false;
}
// Receipts on these registers are handed over whole by StampaScontrino, so the calls that open,
// fill and close one step by step refuse and change nothing.
bool CStampanteFiscaleRCHG2000::FiscalOpen() {
    return false;
}
bool CStampanteFiscaleRCHG2000::FiscalClose(long, Decimal) {
    return false;
}
bool CStampanteFiscaleRCHG2000::FiscalSale(const QString&, Decimal, Decimal, Decimal, long, long,
                                           const QString&) {
    return false;
}
// Voids nothing: after a transfer that failed halfway, a false here does not tell whether a
// receipt is still open on the register.
bool CStampanteFiscaleRCHG2000::FiscalCancel() {
    return false;
}
bool CStampanteFiscaleRCHG2000::NoFiscalOpen() {
    return false;
}
bool CStampanteFiscaleRCHG2000::NoFiscalRow(const QString&) {
    return false;
}
bool CStampanteFiscaleRCHG2000::NoFiscalClose() {
    return false;
}
bool CStampanteFiscaleRCHG2000::DisplayMessage(const QString&, const QString&, bool) {
    return false;
}
bool CStampanteFiscaleRCHG2000::PrelievoCassa(const CDomainPrelievoBanco&) {
    return false;
}
bool CStampanteFiscaleRCHG2000::PrintEcrReport() {
    return false;
}
