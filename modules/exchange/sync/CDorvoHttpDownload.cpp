/*
 * Brings a destination folder up to date with a server's file list. Run fetches the list, reads it
 * into m_mapFiles, removes the entries whose local copy has the same digest, and downloads what
 * remains. The map is the state the steps share, so their order matters: before
 * MakeDownloadFileList it holds the accepted names, afterwards only the files to fetch. A failure
 * in a preparatory step ends the run, and a stop request is checked before each file.
 */
#include "exchange/sync/CDorvoHttpDownload.h"
#include <QDateTime>
#include <QFileInfo>

IMPLEMENT_DYNAMIC(CDorvoHttpDownload, CDorvoHttpSync)

bool CDorvoHttpDownload::Run() {
    const QString listPath = ListPath();
    Log(QStringLiteral(" - Download della lista dei file disponibili sul server ... "), 0);
    if (!DownloadHttpFilesList(listPath))
        return false;
    Log(QStringLiteral(" - Download della lista dei file disponibili sul server terminata "), 0);
    Log(QStringLiteral(" - Lettura della lista dei file disponibili sul server ... "), 0);
    if (!ReadHttpFilesList(listPath))
        return false;
    Log(QStringLiteral(" - Lettura della lista dei file disponibili sul server terminata "), 0);
    Log(QStringLiteral(" - Determinazione della lista dei file da aggiornare ... "), 0);
    if (!MakeDownloadFileList())
        return false;
    Log(QStringLiteral(" - Determinazione della lista dei file da aggiornare terminata "), 0);
    Log(QStringLiteral(" - Download dei nuovi file disponibili ... "), 0);
    // One failed download does not end the loop: the other files are still tried and the failure
    // shows only in the final result. A stop request, by contrast, returns at once and leaves the
    // remaining files unfetched.
    bool all = true;
    for (auto it = m_mapFiles.cbegin(); it != m_mapFiles.cend(); ++it) {
        if (IsStopped())
            return false;
        Log(QStringLiteral(" -- Download del file ") + it.key() + QStringLiteral(" ... "), 0);
        if (!DownloadHttpFile(it.key()))
            all = false;
        Log(QStringLiteral(" -- Download del file ") + it.key() + QStringLiteral(" terminato "), 0);
    }
    Log(QStringLiteral(" - Download dei nuovi file disponibili terminato "), 0);
    return all;
}

bool CDorvoHttpDownload::ReadHttpFilesList(const QString& listPath) {
    // Entries from an earlier run are cleared first, or they would be compared and downloaded
    // again along with the new list.
    m_mapFiles.clear();
    return ReadList(
        listPath,
        [this](const QString& name, const QString& mtime, const QString& size, const QString& md5) {
            // The name is joined to the destination folder: only a bare file name is taken.
            if (!IsPlainName(name)) {
                Log(QStringLiteral("-- File \"%1\": nome non valido, file ignorato.").arg(name), 0);
                return;
            }
            // The order digest, time, size is relied on by MakeDownloadFileList, which splits the
            // value at "|" and reads the parts by position.
            m_mapFiles.insert(name, md5 + QLatin1Char('|') + mtime + QLatin1Char('|') + size);
        },
        QStringLiteral("   "));
}

// Decides by digest alone whether a file is current; time and size are only logged. Entries that
// stay in the map are the ones to download, so each doubtful case keeps its entry. The answer is
// false only when the user's stop request is seen, and the map is then only partly reduced.
bool CDorvoHttpDownload::MakeDownloadFileList() {
    const QString folder = GetDestFolder();
    // The loop header has no increment because erase already returns the next entry; each branch
    // that keeps an entry must advance the iterator itself before continuing.
    for (auto it = m_mapFiles.begin(); it != m_mapFiles.end();) {
        if (IsStopped())
            return false;
        QString line = QStringLiteral("-- File ") + it.key() + QLatin1Char(':');
        const QString local = folder.isEmpty() ? it.key() : folder + QLatin1Char('/') + it.key();
        const QFileInfo info(local);
        if (!info.exists()) {
            Log(line + QStringLiteral(" file da AGGIORNARE (non esiste)!"), 0);
            ++it;
            continue;
        }
        QStringList parts;
        // Empty parts are dropped, so a value such as "ab12||50" yields two parts and counts as
        // incomplete. This also ensures that parts[0] to parts[2] exist further down.
        for (const QString& p : it.value().split(QLatin1Char('|')))
            if (!p.trimmed().isEmpty())
                parts << p.trimmed();
        // Without the three parts there is no digest to compare with: the file is taken.
        if (parts.size() < 3) {
            Log(line + QStringLiteral(" file da AGGIORNARE (dati del server incompleti)!"), 0);
            ++it;
            continue;
        }
        // Both digests are upper-cased, so "ab12" from the server equals "AB12" computed locally.
        const QString remoteDigest = parts[0].toUpper();
        const QString localDigest = DigestFile(local).toUpper();
        // An empty result means no digest could be had from the local file; it is kept for
        // download with a message of its own instead of being reported as modified.
        if (localDigest.isEmpty()) {
            Log(line + QStringLiteral(" file da AGGIORNARE (impronta locale non calcolabile)!"), 0);
            ++it;
            continue;
        }
        if (localDigest != remoteDigest) {
            const QDateTime t = info.lastModified();
            const QString localTime = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.date().year(),
                                                        t.date().month(), t.date().day(), t.time().hour(),
                                                        t.time().minute(), t.time().second());
            line += QStringLiteral(" file da AGGIORNARE (modificato)!\n");
            line += QStringLiteral("--- hash  locale=") + localDigest + QStringLiteral(" hash  remoto=") +
                    remoteDigest + QStringLiteral(".\n");
            line += QStringLiteral("--- mtime locale=") + localTime + QStringLiteral(" mtime remoto=") + parts[1] +
                    QStringLiteral(".\n");
            line += QStringLiteral("--- size  locale=") + QString::number(info.size()) +
                    QStringLiteral(" size  remoto=") + parts[2] + QStringLiteral(".\n");
            Log(line, 0);
            ++it;
            continue;
        }
        Log(line + QStringLiteral(" file già aggiornato."), 0);
        // Removing the entry is what keeps Run from downloading a file that is already current.
        it = m_mapFiles.erase(it);
    }
    return true;
}

bool CDorvoHttpDownload::DownloadHttpFile(const QString& name) {
    const QString folder = GetDestFolder();
    // The path is built just as in MakeDownloadFileList, so the file compared there is the one
    // written here; a change to one must be made in both. With an empty folder the bare name is
    // used, relative to the current directory.
    const QString local = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    return GetIntoFile(name, local,
                       {{QStringLiteral("oper"), QStringLiteral("download")}, {QStringLiteral("file"), name}});
}
