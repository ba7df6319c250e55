/*
 * Gives fiscal printer drivers their common ground: exchange files on disk, a user stop that stays
 * in force, and a record of how the last receipt ended. The public print calls pass through one
 * wrapper that resets the outcome, runs the driver's own receipt routine and then settles the
 * result. File operations build their path from the workstation and bare file name at each call,
 * so both must be set beforehand. File failures are shown in a message box and also returned as
 * false.
 */
#include "devices/IStampanteFiscale.h"
#include "data/core/CConfigReader.h"
#include "devices/CCassaFolder.h"
#include "dblib/Decimal.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {
// OpenFile tests for eRead and eAppend; eTruncate is what remains, so a further mode would empty
// the file unless OpenFile handles it.
enum EMode { eRead, eTruncate, eAppend };
}

// The QFile objects start without a name; OpenFile names them at each opening.
IStampanteFiscale::IStampanteFiscale(CDatabase* database)
    : m_pErrorFile(new QFile), m_pLogFile(new QFile), m_pOutputFile(new QFile), m_pInputFile(new QFile),
      m_pDatabase(database) {
    // The precisions are read once, here: a later SetDatabase leaves them as they were.
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"));
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    SetFileNames(QStringLiteral("ERRFILE.TXT"), QStringLiteral("LOGFILE.TXT"), QStringLiteral("OUTFILE.TXT"),
                 QStringLiteral("INPFILE.TXT"));
}

IStampanteFiscale::~IStampanteFiscale() {
    delete m_pErrorFile;
    delete m_pLogFile;
    delete m_pOutputFile;
    delete m_pInputFile;
}

void IStampanteFiscale::Delete() { delete this; }

void IStampanteFiscale::Log(const QString& text) {
    if (m_pLogger)
        m_pLogger->Log(text);
}

void IStampanteFiscale::LogClear() {
    if (m_pLogger)
        m_pLogger->Clear();
}

void IStampanteFiscale::SetCancelCheck(CancelCheck check) {
    m_cancelCheck = std::move(check);
    m_bCancelled = false;
}

// The first yes is latched: later calls return true without asking the check again or writing the
// message twice. With no check installed the answer is false.
bool IStampanteFiscale::CheckCancel() {
    if (m_bCancelled)
        return true;
    if (!m_cancelCheck || !m_cancelCheck())
        return false;
    m_bCancelled = true;
    WriteErrorMessageToFile(CancelledText());
    Log(CancelledText());
    return true;
}

// An index outside the table answers 0, the same as a feature whose entry was left unset.
int IStampanteFiscale::QueryFeature(int feature) const {
    return feature >= 0 && feature < FeatureCount ? m_features[std::size_t(feature)] : 0;
}

void IStampanteFiscale::SetFileNames(const QString& error, const QString& log, const QString& output,
                                     const QString& input) {
    m_strErrorFileName = error;
    m_strLogFileName = log;
    m_strOutputFileName = output;
    m_strInputFileName = input;
}

QString IStampanteFiscale::Folder() const { return CCassaFolder::Ensure(m_strPostazione); }

// Path is used here rather than Folder, so asking for a name does not go through the step that
// makes the folder.
QString IStampanteFiscale::GetErrorFileName() const {
    return QDir(CCassaFolder::Path(m_strPostazione)).filePath(m_strErrorFileName);
}
QString IStampanteFiscale::GetLogFileName() const {
    return QDir(CCassaFolder::Path(m_strPostazione)).filePath(m_strLogFileName);
}
QString IStampanteFiscale::GetOutputFileName() const {
    return QDir(CCassaFolder::Path(m_strPostazione)).filePath(m_strOutputFileName);
}
QString IStampanteFiscale::GetInputFileName() const {
    return QDir(CCassaFolder::Path(m_strPostazione)).filePath(m_strInputFileName);
}

// Fits text to exactly n characters, cutting or padding on the right: "AB" with n = 4 gives "AB"
// and two spaces, with n = 1 gives "A". A negative n gives an empty string.
QString IStampanteFiscale::StrSpan(const QString& s, int n) {
    if (n < s.size())
        return s.left(std::max(n, 0));
    if (n > s.size())
        return s + QString(n - s.size(), QLatin1Char(' '));
    return s;
}

// The mirror of StrSpan for numbers: zeros are added on the left and excess is cut from the left.
// "42" with n = 5 gives "00042"; "12345" with n = 3 gives "345", so the caller must choose a width
// that holds the whole value.
QString IStampanteFiscale::StrNumericSpan(const QString& s, int n) {
    if (n < s.size())
        return s.right(std::max(n, 0));
    if (n > s.size())
        return QString(n - s.size(), QLatin1Char('0')) + s;
    return s;
}

QString IStampanteFiscale::GetErrorMessage() {
    // errno is copied first because the calls that build the text may change it. The code is shown
    // in hex: 13 appears as "d".
    const int code = errno;
    if (code == 0)
        return {};
    return QStringLiteral("SYSTEM ERROR: %1 - %2").arg(QString::number(code, 16), QString::fromLocal8Bit(std::strerror(code)));
}

bool IStampanteFiscale::IsFileOpen(const QFile& file) { return file.isOpen(); }

bool IStampanteFiscale::FileExists(const QString& name) { return QFileInfo::exists(name); }

bool IStampanteFiscale::OpenFile(QFile& file, const QString& path, int mode) {
    // QFile must be closed before its name changes, and the same object may still be open from an
    // earlier exchange.
    if (file.isOpen())
        file.close();
    // Only writing needs the folder made; an empty result means it could not be. A read goes
    // straight to open, which fails if the file is absent.
    if (mode != eRead && Folder().isEmpty()) {
        AfxMessageBox(QStringLiteral("Impossibile creare la cartella %1").arg(CCassaFolder::Path(m_strPostazione)),
                      MB_ICONWARNING);
        return false;
    }
    file.setFileName(path);
    QIODevice::OpenMode flags = mode == eRead     ? QIODevice::ReadOnly
                                : mode == eAppend ? QIODevice::WriteOnly | QIODevice::Append
                                                  : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file.open(flags)) {
        AfxMessageBox(QStringLiteral("Impossibile aprire il file %1: %2").arg(path, file.errorString()), MB_ICONWARNING);
        return false;
    }
    return true;
}

bool IStampanteFiscale::OpenInputFile() { return OpenFile(*m_pInputFile, GetInputFileName(), eRead); }
bool IStampanteFiscale::OpenOutputFile() { return OpenFile(*m_pOutputFile, GetOutputFileName(), eTruncate); }
bool IStampanteFiscale::OpenErrorFile() { return OpenFile(*m_pErrorFile, GetErrorFileName(), eTruncate); }
bool IStampanteFiscale::OpenLogFile(bool append) {
    return OpenFile(*m_pLogFile, GetLogFileName(), append ? eAppend : eTruncate);
}

// QFile::close returns nothing, so the comma expression supplies the true; closing a file that is
// not open is harmless.
bool IStampanteFiscale::CloseInputFile() { return m_pInputFile->close(), true; }
bool IStampanteFiscale::CloseOutputFile() { return m_pOutputFile->close(), true; }
bool IStampanteFiscale::CloseErrorFile() { return m_pErrorFile->close(), true; }
bool IStampanteFiscale::CloseLogFile() { return m_pLogFile->close(), true; }

bool IStampanteFiscale::DeleteFile(QFile& file, const QString& path) {
    if (file.isOpen())
        file.close();
    // A missing file counts as deleted, so callers can clear files without checking first.
    if (!QFileInfo::exists(path))
        return true;
    // A local QFile does the removal, leaving the name held by the member object unchanged.
    QFile f(path);
    if (!f.remove()) {
        AfxMessageBox(QStringLiteral("Impossibile eliminare il file %1: %2").arg(path, f.errorString()), MB_ICONWARNING);
        return false;
    }
    return true;
}

bool IStampanteFiscale::DeleteInputFile() { return DeleteFile(*m_pInputFile, GetInputFileName()); }
bool IStampanteFiscale::DeleteOutputFile() { return DeleteFile(*m_pOutputFile, GetOutputFileName()); }
bool IStampanteFiscale::DeleteErrorFile() { return DeleteFile(*m_pErrorFile, GetErrorFileName()); }
bool IStampanteFiscale::DeleteLogFile() { return DeleteFile(*m_pLogFile, GetLogFileName()); }

bool IStampanteFiscale::WriteText(QFile& file, const QString& text) {
    QString crlf = text;
    // Existing CR LF pairs are reduced to LF first; otherwise the next step would turn them into
    // CR CR LF. "A\r\nB\n" thus becomes "A\r\nB\r\n".
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = crlf.toUtf8();
    // The comparison is in UTF-8 bytes, not characters, since an accented letter takes more than
    // one byte.
    return file.write(bytes) == bytes.size();
}

bool IStampanteFiscale::WriteErrorMessageToFile(const QString& text) {
    if (!OpenErrorFile())
        return false;
    const bool ok = WriteText(*m_pErrorFile, text + QLatin1Char('\n'));
    CloseErrorFile();
    return ok;
}

bool IStampanteFiscale::WriteLogMessageToFile(const QString& text, bool append) {
    if (!OpenLogFile(append))
        return false;
    const bool ok = WriteText(*m_pLogFile, text + QLatin1Char('\n'));
    CloseLogFile();
    return ok;
}

// The flag picks the table: VOCI_DOCUMENTO_SCONTRINO for fiscal receipts, the same name with
// _NOFISC for the others.
bool IStampanteFiscale::CheckDocumentoEmpty(long idDocumento, bool fiscale) {
    try {
        CODBCRecordset set(m_pDatabase);
        set.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        const QByteArray sql = QStringLiteral("SELECT COUNT(1) AS NUMERO FROM VOCI_DOCUMENTO_SCONTRINO%1 WHERE ID_DOCUMENTO = ?")
                                   .arg(fiscale ? QString() : QStringLiteral("_NOFISC"))
                                   .toLatin1();
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        bool empty = true;
        if (!set.IsEOF()) {
            CDBField& numero = set.Field("NUMERO");
            if (!numero.IsNull() && numero.AsLong() > 0)
                empty = false;
        }
        set.Close();
        return empty;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        // A database error also answers false, so false does not prove that the document has
        // lines.
        return false;
    }
}

bool IStampanteFiscale::Scontrino(const std::function<bool()>& call) {
    // Both values are reset before the call, so that nothing from the previous receipt survives if
    // the driver reports nothing.
    m_eEsitoScontrino = eEsitoIgnoto;
    m_lContatorePrima = -1;
    const bool ok = call();
    // Success overrides whatever outcome the driver set; on failure the driver's own statement
    // stands, or "unknown" if it made none.
    if (ok)
        m_eEsitoScontrino = eEsitoStampato;
    return ok;
}

bool IStampanteFiscale::PrintDocumento(long idDocumento, Decimal pagato) {
    return Scontrino([&] { return StampaScontrino(idDocumento, pagato); });
}

bool IStampanteFiscale::PrintDocumentoGenerico(long idDocumento, Decimal dovuto, Decimal lordo) {
    return Scontrino([&] { return StampaScontrinoGenerico(idDocumento, dovuto, lordo); });
}

void IStampanteFiscale::AnnotaScontrino(CDatabase* database, long idDocumento, long numero, const QString& matricola) {
    // COALESCE is needed because joining text to a NULL note would give NULL. The text is
    // appended, so earlier notes stay and a second call for the same receipt adds a second entry.
    database->ExecuteSQL(QStringLiteral("UPDATE DOCUMENTO SET NOTA = COALESCE(NOTA, '') || ? WHERE ID = ?"),
                         {QStringLiteral("\r\nSco. Fisc %1 - %2\r\n").arg(numero).arg(matricola),
                          QVariant::fromValue(qlonglong(idDocumento))});
}
