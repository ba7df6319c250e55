// The billboard site on a small fixture (a province with a town, a state, a medium, a zone, a
// partner) and a photo folder of its own named by the configuration's "Foto Dir": loading with
// missing references, the reference setters, the new key, and the filing of the photo on add,
// edit and delete, with its failures (no folder, a picture that cannot be copied, a row that
// cannot be written, a stored name that leads out of the folder).
#include "data/advertising/CDomainImpianto.h"
#include "dblib/CProcedureId.h"
#include "platform/CApplicationSettings.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CIni.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Sites : public TableFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        QDir().mkpath(foto());
        QDir().mkpath(m_home.path() + "/scelte");
        setFotoDir(foto());
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (7, 'Lecco', '23900', 97)");
        sql("INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE, F_DISPONIBILE) VALUES (3, 'Libero', 1)");
        sql("INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (4, '6x3', 1)");
        sql("INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (5, 'Centro')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (6, 'Affissioni Srl')");
    }
    void TearDown() override {
        CApplicationSettings::SetConfiguration(QString());
        qunsetenv("CORVABIZ_HOME");
    }

    QString foto() const { return m_home.path() + "/foto"; }
    // The configuration "Prova" with this photo folder (none when the value is null).
    void setFotoDir(const QString& folder) {
        CIni ini(CDataFolder::IniFile());
        QList<CIni::KeyValue> keys{{"Modo", "embedded"}};
        if (!folder.isNull())
            keys << CIni::KeyValue{"Foto Dir", folder};
        ASSERT_TRUE(ini.WriteSection("Prova", keys));
        CApplicationSettings::SetConfiguration("Prova");
    }
    // A picture the user picked, outside the photo folder.
    QString picture(const QString& name, const QByteArray& content = "JPEG") const {
        const QString path = m_home.path() + "/scelte/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QStringList files() const { return QDir(foto()).entryList(QDir::Files, QDir::Name); }
    QString storedFoto(long id) {
        QSqlQuery q(db().Connection());
        q.exec(QStringLiteral("SELECT COALESCE(FOTO, '') FROM IMPIANTO WHERE ID = %1").arg(id));
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // A site with the photo a.JPG, stored.
    CDomainImpianto stored(const QString& name = "a.JPG") {
        CDomainImpianto site(&db());
        site.Set_CIMASA("LC-001");
        site.Set_FOTO(picture(name));
        EXPECT_TRUE(site.DB_AddNew());
        return site;
    }
    QByteArray content(const QString& name) const {
        QFile f(foto() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    QTemporaryDir m_home;
};

TEST_F(Sites, AddFilesThePhotoUnderTheFirstFreeName) {
    CMessageBoxResponder messages;
    QFile taken(foto() + "/imp_000042.JPG");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("OLD");
    taken.close();
    sql("ALTER SEQUENCE GEN_ZONA_ID RESTART WITH 41");

    CDomainImpianto site(&db());
    site.Set_FOTO(picture("a.JPG", "NEW"));
    ASSERT_TRUE(site.DB_AddNew());
    EXPECT_EQ(site.Get_ID(), 42);
    EXPECT_EQ(site.Get_FOTO(), "imp_000042-1.JPG");
    EXPECT_EQ(storedFoto(42), "imp_000042-1.JPG");
    EXPECT_EQ(content("imp_000042-1.JPG"), "NEW");
    EXPECT_EQ(content("imp_000042.JPG"), "OLD");
    EXPECT_TRUE(QFile::exists(m_home.path() + "/scelte/a.JPG")) << "the picture picked stays where it was";
    EXPECT_EQ(messages.Count(), 0);
}

// The sites take their keys from the zones' key procedure.
TEST_F(Sites, NewKeysComeFromTheZonesProcedure) {
    CProcedureId id(&db());
    id.Open("GET_ID_ZONA");
    const long zona = id.m_ID;
    id.Close();
    CDomainImpianto site(&db());
    site.DB_AcquireID();
    EXPECT_EQ(site.Get_ID(), zona + 1);
}

TEST_F(Sites, EditWithoutPhotoChangeTouchesNoFile) {
    CDomainImpianto site = stored();
    const QStringList before = files();
    site.Set_CIMASA("LC-002");
    ASSERT_TRUE(site.DB_Edit());
    EXPECT_EQ(files(), before);
    EXPECT_EQ(storedFoto(site.Get_ID()), site.Get_FOTO());
}

// A new photo replaces the old one, whose file the edit only names: it goes when the caller
// removes it after committing, so that an edit taken back still finds it. Clearing the photo
// names the old file the same way.
TEST_F(Sites, EditChangingOrClearingThePhoto) {
    CDomainImpianto site = stored();
    const QString first = site.Get_FOTO();
    const QString code = QString::asprintf("imp_%06ld", site.Get_ID());
    const QString path = picture("b.png");
    site.Set_FOTO(path);
    ASSERT_TRUE(db().BeginTrans());
    ASSERT_TRUE(site.DB_Edit());
    EXPECT_EQ(site.Get_FOTO(), code + ".png");
    EXPECT_EQ(site.GetFotoSostituita(), first);
    EXPECT_EQ(files(), QStringList({first, code + ".png"}));
    ASSERT_TRUE(db().Rollback());
    site.RipristinaFoto(path);
    EXPECT_EQ(storedFoto(site.Get_ID()), first) << "the row taken back names a file still there";
    EXPECT_EQ(files(), QStringList{first}) << "the copy of the edit taken back is gone";
    EXPECT_EQ(site.Get_FOTO(), path);
    EXPECT_TRUE(site.GetFotoSostituita().isEmpty());

    ASSERT_TRUE(site.DB_Edit());
    EXPECT_TRUE(site.RimuoviFotoSostituita());
    EXPECT_TRUE(site.GetFotoSostituita().isEmpty());
    EXPECT_EQ(files(), QStringList{code + ".png"});

    site.Set_FOTO(QString());
    ASSERT_TRUE(site.DB_Edit());
    EXPECT_EQ(storedFoto(site.Get_ID()), "");
    EXPECT_EQ(site.GetFotoSostituita(), code + ".png");
    EXPECT_TRUE(site.RimuoviFotoSostituita());
    EXPECT_TRUE(files().isEmpty());

    ASSERT_TRUE(site.DB_Edit());
    EXPECT_TRUE(site.GetFotoSostituita().isEmpty()) << "no photo change, nothing to remove";
}

TEST_F(Sites, DeleteLeavesThePhoto) {
    CDomainImpianto site = stored();
    ASSERT_TRUE(site.DB_Delete());
    EXPECT_EQ(storedFoto(site.Get_ID()), "<none>");
    EXPECT_EQ(files(), QStringList{site.Get_FOTO()});
    EXPECT_FALSE(site.DB_Delete()) << "a missing row";
    EXPECT_FALSE(site.DB_Edit()) << "a missing row";
}

// A stored name that leads out of the photo folder is never handed to the file removal.
TEST_F(Sites, StoredNameWithAPathRemovesNothingOutside) {
    for (const char* name : {"../x.jpg", "..", "sub/../../x.jpg", "..\\x.jpg"}) {
        QFile outside(m_home.path() + "/x.jpg");
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.close();
        CDomainImpianto site = stored();
        sql(QStringLiteral("UPDATE IMPIANTO SET FOTO = '%1' WHERE ID = %2").arg(name).arg(site.Get_ID()));
        ASSERT_TRUE(site.DB_Load());
        site.Set_FOTO(QString());
        ASSERT_TRUE(site.DB_Edit()) << name;
        EXPECT_TRUE(site.GetFotoSostituita().isEmpty()) << name;
        site.RimuoviFotoSostituita();
        EXPECT_TRUE(QFile::exists(m_home.path() + "/x.jpg")) << name;
        EXPECT_EQ(storedFoto(site.Get_ID()), "") << name;
    }
}

// A picture that cannot be copied leaves the photo there was, row and file, with a message;
// the rest of the site is stored.
TEST_F(Sites, ArchiveFailureOnEditKeepsTheOldPhoto) {
    CDomainImpianto site = stored();
    const QString old = site.Get_FOTO();
    CMessageBoxResponder messages;
    site.Set_FOTO(m_home.path() + "/scelte/sparita.jpg");
    site.Set_CIMASA("LC-009");
    ASSERT_TRUE(site.DB_Edit());
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.LastText().contains("sparita.jpg")) << messages.LastText().toStdString();
    EXPECT_EQ(site.Get_FOTO(), old);
    EXPECT_EQ(storedFoto(site.Get_ID()), old);
    EXPECT_EQ(files(), QStringList{old});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMPIANTO WHERE CIMASA = 'LC-009'")), 1);
}

// A row that cannot be written leaves no copy in the folder, and the site holds the picture's
// path again, ready to be stored once the fault is mended.
TEST_F(Sites, FailedStoreLeavesNoCopy) {
    CDomainImpianto site(&db());
    const QString path = picture("a.JPG");
    site.Set_FOTO(path);
    site.Set_STATO_IMPIANTO(99, "Nessuno", 0); // no such state
    EXPECT_THROW(site.DB_AddNew(), CDBException);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(site.Get_FOTO(), path);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IMPIANTO"), 0);

    CDomainImpianto other = stored();
    const QString old = other.Get_FOTO();
    other.Set_FOTO(picture("b.JPG"));
    other.Set_STATO_IMPIANTO(99, "Nessuno", 0);
    EXPECT_THROW(other.DB_Edit(), CDBException);
    EXPECT_EQ(files(), QStringList{old});
    EXPECT_EQ(storedFoto(other.Get_ID()), old);
}

// Without a photo folder a site with a photo to file is not stored, and the message names the
// setting; a site without photo is stored all the same.
TEST_F(Sites, MissingPhotoFolderRefusesAPhoto) {
    for (const QString& folder : {QString(), QString(""), m_home.path() + "/nessuna"}) {
        setFotoDir(folder);
        CMessageBoxResponder messages;
        CDomainImpianto site(&db());
        site.Set_FOTO(picture("a.JPG"));
        EXPECT_FALSE(site.DB_AddNew());
        EXPECT_EQ(messages.Count(), 1);
        EXPECT_TRUE(messages.LastText().contains("\"Foto Dir\"")) << messages.LastText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM IMPIANTO"), 0);

        site.Set_FOTO(QString());
        EXPECT_TRUE(site.DB_AddNew());
        site.Set_FOTO(picture("b.JPG"));
        EXPECT_FALSE(site.DB_Edit());
        EXPECT_EQ(storedFoto(site.Get_ID()), "");
        sql("DELETE FROM IMPIANTO");
    }
    // No configuration chosen at all.
    CApplicationSettings::SetConfiguration(QString());
    CMessageBoxResponder messages;
    CDomainImpianto site(&db());
    site.Set_FOTO(picture("a.JPG"));
    EXPECT_FALSE(site.DB_AddNew());
    EXPECT_EQ(messages.Count(), 1);
}

// Every reference is read when the row has it, else -1 with empty texts and flags 0; the
// province comes with the town; amounts and dates go and come back whole.
TEST_F(Sites, StoredAndLoadedWithAndWithoutReferences) {
    CDomainImpianto site(&db());
    site.Set_CIMASA("LC-001");
    site.Set_COSTO(Decimal(QStringLiteral("1234.50"), LOCALE_INVARIANT));
    site.Set_PREZZO(Decimal(QStringLiteral("0.125"), LOCALE_INVARIANT));
    site.Set_DATA_INSTALLAZIONE(COleDateTime(2026, 3, 2, 9, 30, 0));
    site.Set_COMUNE_ID(7);
    site.Set_STATO_IMPIANTO(3, "x", 0);
    site.Set_MEZZO_PUBBLICITARIO(4, "y");
    site.Set_ZONA(5, "z");
    site.Set_CONCESSIONARIO_ID(6);
    site.Set_PROPRIETARIO_ID(6);
    ASSERT_TRUE(site.DB_AddNew());

    CDomainImpianto loaded(&db());
    loaded.Set_ID(site.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_COSTO().ToString2(LOCALE_INVARIANT, false), "1234.50");
    EXPECT_EQ(loaded.Get_PREZZO().ToString2(LOCALE_INVARIANT, false), "0.125");
    EXPECT_EQ(loaded.Get_DATA_INSTALLAZIONE(), COleDateTime(2026, 3, 2, 9, 30, 0));
    EXPECT_EQ(loaded.Get_DATA_RIMOZIONE().GetStatus(), COleDateTime::null);
    EXPECT_EQ(loaded.Get_COMUNE_NOME(), "Lecco");
    EXPECT_EQ(loaded.Get_COMUNE_CAP(), "23900");
    EXPECT_EQ(loaded.Get_PROVINCIA_ID(), 97);
    EXPECT_EQ(loaded.Get_PROVINCIA_SIGLA(), "LC");
    EXPECT_EQ(loaded.Get_STATO_IMPIANTO_DESCRIZIONE(), "Libero");
    EXPECT_EQ(loaded.Get_STATO_IMPIANTO_F_DISPONIBILE(), 1);
    EXPECT_EQ(loaded.Get_MEZZO_PUBBLICITARIO_DESCRIZIONE(), "6x3");
    EXPECT_EQ(loaded.Get_MEZZO_PUBBLICITARIO_F_QUATTORDICINA(), 1);
    EXPECT_EQ(loaded.Get_ZONA_NOME(), "Centro");
    EXPECT_EQ(loaded.Get_CONCESSIONARIO_RAGIONE_SOCIALE(), "Affissioni Srl");
    EXPECT_EQ(loaded.Get_PROPRIETARIO_RAGIONE_SOCIALE(), "Affissioni Srl");

    // Without town, province and the other references: -1, empty, 0, whatever was held.
    sql(QStringLiteral(
            "UPDATE IMPIANTO SET ID_COMUNE = NULL, ID_STATO_IMPIANTO = NULL, ID_MEZZO_PUBBLICITARIO = NULL, "
            "ID_ZONA = NULL, ID_CONCESSIONARIO = NULL, ID_PROPRIETARIO = NULL WHERE ID = %1")
            .arg(site.Get_ID()));
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_COMUNE_ID(), -1);
    EXPECT_EQ(loaded.Get_COMUNE_NOME(), "");
    EXPECT_EQ(loaded.Get_PROVINCIA_ID(), -1);
    EXPECT_EQ(loaded.Get_PROVINCIA_NOME(), "");
    EXPECT_EQ(loaded.Get_PROVINCIA_SIGLA(), "");
    EXPECT_EQ(loaded.Get_STATO_IMPIANTO_ID(), -1);
    EXPECT_EQ(loaded.Get_STATO_IMPIANTO_F_DISPONIBILE(), 0);
    EXPECT_EQ(loaded.Get_MEZZO_PUBBLICITARIO_ID(), -1);
    EXPECT_EQ(loaded.Get_MEZZO_PUBBLICITARIO_F_QUATTORDICINA(), 0);
    EXPECT_EQ(loaded.Get_ZONA_NOME(), "");
    EXPECT_EQ(loaded.Get_CONCESSIONARIO_ID(), -1);
    EXPECT_EQ(loaded.Get_PROPRIETARIO_RAGIONE_SOCIALE(), "");

    // A deleted partner leaves the site without concessionaire.
    sql(QStringLiteral("UPDATE IMPIANTO SET ID_CONCESSIONARIO = 6 WHERE ID = %1").arg(site.Get_ID()));
    sql("DELETE FROM AZIENDA WHERE ID = 6");
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_CONCESSIONARIO_ID(), -1);

    loaded.Set_ID(site.Get_ID() + 1000);
    EXPECT_FALSE(loaded.DB_Load());
}

// A reference setter with a key below 1 stores -1 and an empty description (flag 0), which is
// written NULL and read back -1.
TEST_F(Sites, ReferenceSettersWithoutKey) {
    for (long id : {0L, -5L}) {
        CDomainImpianto site(&db());
        site.Set_MEZZO_PUBBLICITARIO_F_QUATTORDICINA(1);
        site.Set_STATO_IMPIANTO(id, "Libero", 1);
        site.Set_MEZZO_PUBBLICITARIO(id, "6x3");
        site.Set_CIRCUITO_IMPIANTO(id, "Nord");
        site.Set_CATEGORIA_IMPIANTO(id, "Poster");
        site.Set_ZONA(id, "Centro");
        EXPECT_EQ(site.Get_STATO_IMPIANTO_ID(), -1);
        EXPECT_EQ(site.Get_STATO_IMPIANTO_DESCRIZIONE(), "");
        EXPECT_EQ(site.Get_STATO_IMPIANTO_F_DISPONIBILE(), 0);
        EXPECT_EQ(site.Get_MEZZO_PUBBLICITARIO_ID(), -1);
        EXPECT_EQ(site.Get_MEZZO_PUBBLICITARIO_DESCRIZIONE(), "");
        EXPECT_EQ(site.Get_MEZZO_PUBBLICITARIO_F_QUATTORDICINA(), 1) << "the medium's flag is left alone";
        EXPECT_EQ(site.Get_CIRCUITO_IMPIANTO_ID(), -1);
        EXPECT_EQ(site.Get_CIRCUITO_IMPIANTO_DESCRIZIONE(), "");
        EXPECT_EQ(site.Get_CATEGORIA_IMPIANTO_ID(), -1);
        EXPECT_EQ(site.Get_CATEGORIA_IMPIANTO_DESCRIZIONE(), "");
        EXPECT_EQ(site.Get_ZONA_ID(), -1);
        EXPECT_EQ(site.Get_ZONA_NOME(), "");
        ASSERT_TRUE(site.DB_AddNew());
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM IMPIANTO WHERE ID = %1 AND ID_STATO_IMPIANTO IS NULL "
                                 "AND ID_MEZZO_PUBBLICITARIO IS NULL AND ID_CIRCUITO_IMPIANTO IS NULL "
                                 "AND ID_CATEGORIA_IMPIANTO IS NULL AND ID_ZONA IS NULL")
                      .arg(site.Get_ID())),
            1);
    }
}

} // namespace
