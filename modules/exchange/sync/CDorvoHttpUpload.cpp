/*
 * Sends the local pictures that differ from the server's by reducing a set of candidates.
 * MakeLocalFileList fills m_mapFiles with digests and m_mapPaths with paths under the same
 * lower-case keys, ReadHttpFilesList removes the pairs the server already holds, and Run sends
 * what is left through UploadHttpFile. The steps depend on this order, since the list can only
 * reduce maps that are already filled. A failure before the uploads ends the run, while a failed
 * upload lets the next ones go on.
 */
#include "exchange/sync/CDorvoHttpUpload.h"
#include <QDir>
#include <QFileInfo>

IMPLEMENT_DYNAMIC(CDorvoHttpUpload, CDorvoHttpSync)

bool CDorvoHttpUpload::Run() {
    const QString listPath = ListPath();
    Log(QStringLiteral(" - Creazione indice file foto presenti sul computer locale in corso ... "), 0);
    if (!MakeLocalFileList())
        return false;
    Log(QStringLiteral(" - Creazione indice file foto presenti sul computer locale terminata"), 0);
    Log(QStringLiteral(" - Download della lista dei file disponibili sul server ... "), 0);
    if (!DownloadHttpFilesList(listPath))
        return false;
    Log(QStringLiteral(" - Download della lista dei file disponibili sul server terminata "), 0);
    Log(QStringLiteral(" - Lettura della lista dei file disponibili sul server ... "), 0);
    if (!ReadHttpFilesList(listPath))
        return false;
    Log(QStringLiteral(" - Lettura della lista dei file disponibili sul server terminata "), 0);
    // ReadHttpFilesList has already done the comparison while reading the entries, so these two
    // lines just mark the step in the log.
    Log(QStringLiteral(" - Determinazione della lista dei file da aggiornare ... "), 0);
    Log(QStringLiteral(" - Determinazione della lista dei file da aggiornare terminata "), 0);
    Log(QStringLiteral(" - Upload dei nuovi file disponibili ... "), 0);
    bool all = true;
    for (auto it = m_mapFiles.cbegin(); it != m_mapFiles.cend(); ++it) {
        if (IsStopped())
            return false;
        Log(QStringLiteral(" -- Upload del file ") + it.key() + QStringLiteral(" ... "), 0);
        if (!UploadHttpFile(m_mapPaths.value(it.key()), it.key())) {
            // A stop during the transfer also comes back as a failed upload, so it is checked
            // again here before another file is tried.
            all = false;
            if (IsStopped())
                return false;
        }
        Log(QStringLiteral(" -- Upload del file ") + it.key() + QStringLiteral(" terminato"), 0);
    }
    Log(QStringLiteral(" - Upload dei nuovi file disponibili terminato "), 0);
    return all;
}

bool CDorvoHttpUpload::MakeLocalFileList() {
    m_mapFiles.clear();
    m_mapPaths.clear();
    const QString folder = GetSrcFolder();
    // QDir takes an empty path as the current directory, so without this test the pictures of the
    // working folder would be sent. With no source folder the maps stay empty and the run goes on
    // with nothing to upload.
    if (folder.isEmpty())
        return true;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (IsStopped())
            return false;
        const QString name = info.fileName().toLower();
        // The last dot decides: "foto.2.jpg" has it at index 6, and mid(7) gives "jpg". A name
        // without a dot yields -1 and an empty extension, which the test below skips.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
        if (extension != QLatin1String("jpg") && extension != QLatin1String("jpeg") &&
            extension != QLatin1String("gif") && extension != QLatin1String("png"))
            continue;
        const QString digest = DigestFile(info.filePath());
        // Without a digest the file cannot be compared with the server's, so it is left out of
        // both maps; the method still returns true.
        if (digest.isEmpty()) {
            Log(QStringLiteral("-- File ") + name + QStringLiteral(": impronta non calcolabile, file ignorato."), 0);
            continue;
        }
        m_mapFiles.insert(name, digest);
        m_mapPaths.insert(name, info.filePath());
    }
    return true;
}

bool CDorvoHttpUpload::ReadHttpFilesList(const QString& listPath) {
    return ReadList(
        listPath,
        [this](const QString& remoteName, const QString&, const QString&, const QString& md5) {
            const QString name = remoteName.toLower();
            const auto it = m_mapFiles.constFind(name);
            // With a local "foto.jpg" of digest "ab12", a server entry "Foto.JPG" with "AB12"
            // removes it from the uploads, and one with another digest leaves it in. Server files
            // without a local picture have no effect.
            if (it != m_mapFiles.cend() && it.value().toUpper() == md5.toUpper()) {
                m_mapFiles.remove(name);
                m_mapPaths.remove(name);
            }
        },
        QStringLiteral(" "));
}

bool CDorvoHttpUpload::UploadHttpFile(const QString& localPath, const QString& fileName) {
    Log(QStringLiteral("- Trasferimento file ") + localPath + QStringLiteral(" via HTTP in corso ..."), 0);
    Log(QStringLiteral("- Controllo parametri di connessione ..."), 0);
    if (GetHttpServer().isEmpty()) {
        Log(QStringLiteral("- Parametri HTTP: server non specificato"), 0);
        Log(QStringLiteral("- Impossibile effettuare il trasferimento senza tutti i parametri richiesti"), 0);
        return false;
    }
    WarnUnencrypted();
    CExchangeHttpTransfer transfer(QString::fromLatin1(kUserAgent));
    // The download counts come first and stay at zero here, the reverse of GetIntoFile; again a
    // zero result becomes true.
    transfer.SetProgress([this](qint64 total, qint64 now) {
        return ProgressCallbackUpload(this, 0, 0, double(total), double(now)) == 0;
    });
    CExchangeHttpTransfer::FormPart file;
    file.name = QStringLiteral("imgfile");
    file.filePath = localPath;
    file.fileName = fileName;
    // The login travels in the form parts here, not in the query as GetIntoFile sends it.
    const CExchangeHttpTransfer::Result r =
        transfer.Post(GetHttpServer() + GetHttpURL(), {file,
                                                       {QStringLiteral("oper"), QStringLiteral("upload"), {}, {}},
                                                       {QStringLiteral("login"), GetHttpUID(), {}, {}},
                                                       {QStringLiteral("password"), GetHttpPWD(), {}, {}},
                                                       {QStringLiteral("dorvo"), QStringLiteral("yes"), {}, {}}});
    const QString failed = QStringLiteral("- Trasferimento file ") + localPath + QStringLiteral(" fallito!");
    if (!r.completed) {
        Log(QStringLiteral("- ") + (r.stopped ? QStringLiteral("Trasferimento interrotto dall'utente.") : r.errorText),
            0);
        Log(QStringLiteral("- Trasferimento interrotto"), 0);
        Log(failed, 0);
        return false;
    }
    // The server's text is logged whatever the status, so its explanation comes before the error
    // line with the code.
    const QString reply = QString::fromUtf8(r.body).trimmed();
    if (!reply.isEmpty())
        Log(reply, 0);
    if (r.status != 200) {
        Log(QStringLiteral("- ERRORE: il server ha risposto con il codice %1").arg(r.status), 0);
        Log(failed, 0);
        return false;
    }
    Log(QStringLiteral("- Trasferimento file ") + localPath + QStringLiteral(" completato"), 0);
    return true;
}
