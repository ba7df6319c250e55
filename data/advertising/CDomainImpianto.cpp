/*
 * Loads and stores an advertising site together with its photo file. FromRecordset reads a set
 * that carries the names behind the keys, while ToRecordset writes the keys alone to the plain
 * table. A database rollback cannot undo a file copy, so DB_Update copies a new picture first,
 * then writes the row, and only notes the name of the photo replaced. The caller completes the
 * work: RimuoviFotoSostituita belongs after the commit, RipristinaFoto after a rollback.
 */
#include "data/advertising/CDomainImpianto.h"
#include "advertising/CImpiantoCompletoSet.h"
#include "advertising/CImpiantoSet.h"
#include "data/advertising/RowAccess.h"
#include "platform/CSqlStatement.h"
#include "platform/CApplicationSettings.h"
#include "prodb/CFileAdministrator.h"
#include <QFileInfo>

namespace {

// A key column: NULL stands for -1.
void writeKey(CImpiantoSet& rs, long& column, long value) {
    // Only -1 becomes NULL; any other value, 0 included, is written as it stands.
    if (value == -1)
        rs.SetFieldNull(&column);
    else
        column = value;
}

// A reference and its description: an ID above 0 is taken with them, any other gives -1 and an
// empty text. Whether it was taken.
bool setReference(long id, const QString& text, long& memberId, QString& memberText) {
    // An ID of 0 with the text "Nord" leaves -1 and an empty text, so a description is not kept
    // without its key.
    const bool given = id > 0;
    memberId = given ? id : -1;
    memberText = given ? text : QString();
    return given;
}

bool folderExists(const QString& folder) {
    // isDir is false for a path that does not exist and also for one that names a plain file.
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// Says why a photo cannot be filed; false for the caller to answer.
bool refuseWithoutFolder(const QString& folder) {
    const QString text =
        folder.isEmpty()
            ? QStringLiteral(
                  "ATTENZIONE!\n\nLa cartella delle foto non è indicata (impostazione \"Foto Dir\" "
                  "della configurazione): l'impianto non è stato salvato.")
            : QStringLiteral("ATTENZIONE!\n\nLa cartella delle foto \"%1\" (impostazione \"Foto Dir\" della "
                             "configurazione) non esiste: l'impianto non è stato salvato.")
                  .arg(folder);
    CDomainClass::AfxMessageBox(text, MB_ICONWARNING | MB_OK);
    return false;
}

} // namespace

CDomainImpianto::CDomainImpianto(CDatabase* database)
    : CDomainClass(database), m_DATA_INSTALLAZIONE(COleDateTime::GetCurrentTime()) {
    // A new site counts as installed now and not yet removed; the null status says so, and
    // ToRecordset passes it on to the row.
    m_DATA_RIMOZIONE.SetStatus(COleDateTime::null);
}

CDomainImpianto::~CDomainImpianto() = default;

QString CDomainImpianto::GetFotoDir() {
    QString folder;
    CApplicationSettings::GetString(QStringLiteral("Foto Dir"), folder);
    // Either separator counts as an ending: "foto" becomes "foto/", while "foto/" stays as it is.
    // An empty setting stays empty, since a lone "/" would name the root and no longer read as a
    // missing setting.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

bool CDomainImpianto::IsBareFileName(const QString& name) {
    // A name in the folder such as "a.jpg" passes; "sub/a.jpg", "../a.jpg" and the full path of a
    // picture do not. The test for two dots also refuses a name like "a..jpg". DB_Update and
    // RipristinaFoto ask this before a photo name can lead to the removal of a file.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

void CDomainImpianto::Set_STATO_IMPIANTO(long id, const QString& descrizione, long fDisponibile) {
    // The flag follows the state: when the ID is not above 0 it becomes 0, whatever was passed.
    m_STATO_IMPIANTO_F_DISPONIBILE =
        setReference(id, descrizione, m_STATO_IMPIANTO_ID, m_STATO_IMPIANTO_DESCRIZIONE) ? fDisponibile : 0;
}

void CDomainImpianto::Set_MEZZO_PUBBLICITARIO(long id, const QString& descrizione) {
    setReference(id, descrizione, m_MEZZO_PUBBLICITARIO_ID, m_MEZZO_PUBBLICITARIO_DESCRIZIONE);
}

void CDomainImpianto::Set_CIRCUITO_IMPIANTO(long id, const QString& descrizione) {
    setReference(id, descrizione, m_CIRCUITO_IMPIANTO_ID, m_CIRCUITO_IMPIANTO_DESCRIZIONE);
}

void CDomainImpianto::Set_CATEGORIA_IMPIANTO(long id, const QString& descrizione) {
    setReference(id, descrizione, m_CATEGORIA_IMPIANTO_ID, m_CATEGORIA_IMPIANTO_DESCRIZIONE);
}

void CDomainImpianto::Set_ZONA(long id, const QString& descrizione) {
    setReference(id, descrizione, m_ZONA_ID, m_ZONA_NOME);
}

void CDomainImpianto::FromRecordset(CImpiantoCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_CIMASA = rs.m_CIMASA;
    m_INPE = rs.m_INPE;
    m_DESCRIZIONE_SINTETICA = rs.m_DESCRIZIONE_SINTETICA;
    m_FOTO = rs.m_FOTO;
    // The amounts arrive as text and are read with the invariant locale, so the machine's regional
    // settings cannot change what "1.50" means.
    m_PREZZO = Decimal(rs.m_PREZZO, LOCALE_INVARIANT);
    m_COSTO = Decimal(rs.m_COSTO, LOCALE_INVARIANT);
    m_CARATTERISTICHE = rs.m_CARATTERISTICHE;
    m_VIA = rs.m_VIA;
    m_DATA_INSTALLAZIONE = rs.m_DATA_INSTALLAZIONE;
    m_DATA_RIMOZIONE = rs.m_DATA_RIMOZIONE;

    // Each reference is reset, then filled when the row has it.
    m_COMUNE_ID = -1;
    m_COMUNE_NOME.clear();
    m_COMUNE_CAP.clear();
    m_PROVINCIA_ID = -1;
    m_PROVINCIA_NOME.clear();
    m_PROVINCIA_SIGLA.clear();
    // A NULL town leaves the province empty too, even if the row has one; a town without a
    // province keeps its name and CAP.
    if (!rs.IsFieldNull(&rs.m_COMUNE_ID)) {
        m_COMUNE_ID = rs.m_COMUNE_ID;
        m_COMUNE_NOME = rs.m_COMUNE_NOME;
        m_COMUNE_CAP = rs.m_COMUNE_CAP;
        // The province comes with the town.
        if (!rs.IsFieldNull(&rs.m_PROVINCIA_ID)) {
            m_PROVINCIA_ID = rs.m_PROVINCIA_ID;
            m_PROVINCIA_NOME = rs.m_PROVINCIA_NOME;
            m_PROVINCIA_SIGLA = rs.m_PROVINCIA_SIGLA;
        }
    }
    using advertising::ReadReference;
    ReadReference(rs, rs.m_ZONA_ID, rs.m_ZONA_NOME, m_ZONA_ID, m_ZONA_NOME);
    ReadReference(rs, rs.m_CONCESSIONARIO_ID, rs.m_CONCESSIONARIO_RAGIONE_SOCIALE, m_CONCESSIONARIO_ID,
                  m_CONCESSIONARIO_RAGIONE_SOCIALE);
    ReadReference(rs, rs.m_PROPRIETARIO_ID, rs.m_PROPRIETARIO_RAGIONE_SOCIALE, m_PROPRIETARIO_ID,
                  m_PROPRIETARIO_RAGIONE_SOCIALE);
    // The answer tells whether the row has a state, so that the flag beside it is not taken from a
    // row without one.
    const bool stato = ReadReference(rs, rs.m_STATO_IMPIANTO_ID, rs.m_STATO_IMPIANTO_DESCRIZIONE,
                                     m_STATO_IMPIANTO_ID, m_STATO_IMPIANTO_DESCRIZIONE);
    m_STATO_IMPIANTO_F_DISPONIBILE = stato ? rs.m_STATO_IMPIANTO_F_DISPONIBILE : 0;
    const bool mezzo = ReadReference(rs, rs.m_MEZZO_PUBB_ID, rs.m_MEZZO_PUBB_DESCRIZIONE,
                                     m_MEZZO_PUBBLICITARIO_ID, m_MEZZO_PUBBLICITARIO_DESCRIZIONE);
    m_MEZZO_PUBBLICITARIO_F_QUATTORDICINA = mezzo ? rs.m_MEZZO_PUBB_F_QUATTORDICINA : 0;
    ReadReference(rs, rs.m_CIRCUITO_IMPIANTO_ID, rs.m_CIRCUITO_IMPIANTO_DESCRIZIONE, m_CIRCUITO_IMPIANTO_ID,
                  m_CIRCUITO_IMPIANTO_DESCRIZIONE);
    ReadReference(rs, rs.m_CATEGORIA_IMPIANTO_ID, rs.m_CATEGORIA_IMPIANTO_DESCRIZIONE,
                  m_CATEGORIA_IMPIANTO_ID, m_CATEGORIA_IMPIANTO_DESCRIZIONE);
}

void CDomainImpianto::ToRecordset(CImpiantoSet& rs) const {
    rs.m_ID = m_ID;
    rs.m_CIMASA = m_CIMASA;
    rs.m_INPE = m_INPE;
    rs.m_DESCRIZIONE_SINTETICA = m_DESCRIZIONE_SINTETICA;
    rs.m_FOTO = m_FOTO;
    rs.m_COSTO = m_COSTO.ToStoredString();
    rs.m_PREZZO = m_PREZZO.ToStoredString();
    rs.m_CARATTERISTICHE = m_CARATTERISTICHE;
    rs.m_DATA_INSTALLAZIONE = m_DATA_INSTALLAZIONE;
    rs.m_DATA_RIMOZIONE = m_DATA_RIMOZIONE;
    rs.m_VIA = m_VIA;
    // From here on only keys are written; the names read with them are left out, and so is the
    // province, which comes with the town.
    writeKey(rs, rs.m_ID_COMUNE, m_COMUNE_ID);
    writeKey(rs, rs.m_ID_ZONA, m_ZONA_ID);
    writeKey(rs, rs.m_ID_CONCESSIONARIO, m_CONCESSIONARIO_ID);
    writeKey(rs, rs.m_ID_PROPRIETARIO, m_PROPRIETARIO_ID);
    writeKey(rs, rs.m_ID_STATO_IMPIANTO, m_STATO_IMPIANTO_ID);
    writeKey(rs, rs.m_ID_MEZZO_PUBBLICITARIO, m_MEZZO_PUBBLICITARIO_ID);
    writeKey(rs, rs.m_ID_CIRCUITO_IMPIANTO, m_CIRCUITO_IMPIANTO_ID);
    writeKey(rs, rs.m_ID_CATEGORIA_IMPIANTO, m_CATEGORIA_IMPIANTO_ID);
}

void CDomainImpianto::DB_AcquireID() {
    m_ID = advertising::NextKey(GetDatabase(), QStringLiteral("GET_ID_ZONA"));
}

bool CDomainImpianto::DB_Load() {
    return advertising::LoadRow<CImpiantoCompletoSet>(*this, QStringLiteral("ID = %1").arg(m_ID));
}

bool CDomainImpianto::RimuoviFotoSostituita() {
    // The name is taken and cleared before the attempt, so the removal is tried once: a second
    // call finds nothing and answers true, even if this one failed.
    const QString nome = m_strFotoSostituita;
    m_strFotoSostituita.clear();
    if (nome.isEmpty())
        return true;
    const QString folder = GetFotoDir();
    // A false answer concerns the file alone; the row is not touched here.
    return folderExists(folder) && CFileAdministrator::RemoveFile(folder, nome);
}

void CDomainImpianto::RipristinaFoto(const QString& fotoPrima) {
    // After a rollback the row names its earlier photo again, so that file must no longer be
    // waiting for removal.
    m_strFotoSostituita.clear();
    if (m_FOTO != fotoPrima && IsBareFileName(m_FOTO)) {
        const QString folder = GetFotoDir();
        if (folderExists(folder))
            CFileAdministrator::RemoveFile(folder, m_FOTO);
    }
    m_FOTO = fotoPrima;
}

QString CDomainImpianto::ArchiviaFoto(const QString& folder) const {
    QString nome;
    // The key is padded to six digits, 42 giving "000042", and a longer key is used whole. It must
    // therefore be known before the picture is filed, which is why an add takes its key first.
    if (CFileAdministrator::ArchiveFile(folder, QStringLiteral("imp"), QString::asprintf("%06ld", m_ID),
                                        m_FOTO, nome, false))
        return nome;
    AfxMessageBox(
        QStringLiteral("ATTENZIONE!\n\nImpossibile archiviare la foto \"%1\" nella cartella \"%2\": "
                       "l'impianto è salvato senza la nuova foto.")
            .arg(m_FOTO, folder),
        MB_ICONWARNING | MB_OK);
    // The empty name tells DB_Update that nothing was copied: an add then stores no photo and an
    // edit keeps the old one.
    return QString();
}

void CDomainImpianto::ScriviRiga(CImpiantoSet& rs, bool nuova, const QString& folder, const QString& copia,
                                 const QString& sorgente) {
    try {
        if (nuova)
            rs.AddNew();
        else
            rs.Edit();
        ToRecordset(rs);
        rs.Update(); // FALSE only when there was nothing to write
    } catch (...) {
        // The copy is not part of the transaction. Left in place, it would be a file that no row
        // names.
        if (!copia.isEmpty())
            CFileAdministrator::RemoveFile(folder, copia);
        // With the picture's own path back in the object, another attempt can copy it again.
        m_FOTO = sorgente;
        throw;
    }
}

// The photo: a new picture is copied into the photo folder before the row is written (its
// copy is removed again when the row cannot be written, and FOTO is then back to the
// picture's path); the photo the row named before is only noted (GetFotoSostituita), and
// only when it is a bare file name of the folder: its file goes once the caller has
// committed. A picture that cannot be
// copied leaves the photo as it was, with a message. A picture to file without a photo
// folder refuses the store.
bool CDomainImpianto::DB_Update(EDB_Operation operation) {
    const QString folder = GetFotoDir();
    CImpiantoSet rs(GetDatabase());
    // A name noted by an earlier store must not survive into this one, or RimuoviFotoSostituita
    // would remove a file that this store did not replace.
    m_strFotoSostituita.clear();

    if (operation == DB_OP_ADDNEW) {
        // The folder is checked before the key is taken, so a refused add uses up no key. A site
        // without a photo needs no folder.
        if (!m_FOTO.isEmpty() && !folderExists(folder))
            return refuseWithoutFolder(folder);
        // A key already in the object is kept, so the caller may set one before the add.
        if (m_ID < 1)
            DB_AcquireID();
        // -1 stands for no key, so this is meant to give an open but empty set for AddNew.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        if (!rs.IsEOF())
            return false;
        const QString sorgente = m_FOTO;
        // The source path is saved above because FOTO is about to take the name of the copy;
        // ScriviRiga needs both to undo a failed write.
        const QString copia = m_FOTO.isEmpty() ? QString() : ArchiviaFoto(folder);
        m_FOTO = copia;
        ScriviRiga(rs, true, folder, copia, sorgente);
        return true;
    }

    if (operation == DB_OP_EDIT) {
        rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
        rs.Open();
        if (rs.IsEOF())
            return false;
        // The old name comes from the row, because the object may already hold the path of the new
        // picture.
        const QString vecchia = rs.m_FOTO;
        const QString sorgente = m_FOTO;
        QString copia;
        // If the row names "a.jpg" and the object does too, nothing is copied. An emptied FOTO
        // takes the photo off the site and needs no folder; any other text is taken as a picture
        // to file.
        if (m_FOTO != vecchia && !m_FOTO.isEmpty()) {
            if (!folderExists(folder))
                return refuseWithoutFolder(folder);
            copia = ArchiviaFoto(folder);
            m_FOTO = copia.isEmpty() ? vecchia : copia;
        }
        // When no file was copied, copia is empty and a failed write removes nothing.
        ScriviRiga(rs, false, folder, copia, sorgente);
        // Reached only once the row is written. It covers a photo taken off as well as one
        // replaced: going from "a.jpg" to "b.jpg" or to nothing notes "a.jpg". An old value that
        // is a path is not noted, so its file stays.
        if (m_FOTO != vecchia && IsBareFileName(vecchia))
            m_strFotoSostituita = vecchia;
        return true;
    }

    if (operation == DB_OP_DELETE) {
        // The photo stays in the folder.
        rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
        rs.Open();
        if (rs.IsEOF())
            return false;
        rs.Delete();
        return true;
    }
    return false;
}

long CDomainImpianto::PosizioniPianificate() const {
    // Counts the planning rows that name this site; an unsaved site with key -1 is looked up like
    // any other. The key is cast because QVariant has no constructor for long.
    const QVector<QVariantList> righe = CSqlStatement::Rows(
        GetDatabase(), QStringLiteral("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO WHERE ID_IMPIANTO = ?"),
        {qlonglong(m_ID)});
    // COUNT(*) gives one row even when nothing matches; the test keeps first() from being called
    // on an empty list.
    return righe.isEmpty() ? 0 : long(righe.first().value(0).toLongLong());
}
