// Own companies, their sites, the company tree and picker and the company selector, driven
// through their windows over a private database with a report folder of the test's own.
#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CCodiceFiscale.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CChildComboSelectSocieta.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDirTreeCtrl.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "partners/people/CChildListaCollaboratori.h"
#include "partners/people/CChildSocieta.h"
#include "partners/people/CDlgListaSedeSocieta.h"
#include "partners/people/CDlgListaSocieta.h"
#include "partners/people/CDlgSedeSocieta.h"
#include "partners/people/CDlgSelInfoSocieta.h"
#include "partners/people/CDlgSocieta.h"
#include "partners/people/CDlgSocietaCompleta.h"
#include "partners/people/CInfoSocietaTreeCtrl.h"
#include "partners/people/CSocietaEditor.h"
#include "partners/people/CWzdConfigurazioneIniziale.h"
#include "platform/CClock.h"
#include "platform/CDataFolder.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/QStringPrinter.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CPasswordHash.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace {

// Gives every test below the same ground: a temporary home folder, an ini file whose report path
// lies inside it, a fresh application registry, and a few postal zones and site types. A test adds
// companies, sites and collaborators by plain SQL, opens a window over db(), drives its controls,
// and then reads the tables back as text to see what was stored. Windows that open inside a click
// are handled by a whenShown callback, which has to be set up before that click. Message boxes are
// answered and read back through m_boxes, so each expected question needs its answer queued
// beforehand.
class Societa : public CommercialFixture {
protected:
    // The order matters: the base fixture comes first because the inserts need its database, the
    // variable is set before the ini path is asked for, and the ini is written before the registry
    // initialises. A failed ASSERT here makes the test framework skip the test body, while
    // TearDown still runs.
    void SetUp() override {
        CommercialFixture::SetUp();
        // The real clock, whatever a test before left.
        CClock::Reset();
        ASSERT_TRUE(m_home.isValid());
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        m_reports = QDir(m_home.path()).filePath("report");
        QFile ini(CDataFolder::IniFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The report path points into the temporary home, so the images a company form writes land
        // where imageFiles() looks for them.
        ini.write(QStringLiteral("[Default]\nModo=embedded\nReport Path=%1\n").arg(m_reports).toUtf8());
        // Closing flushes the text to disk; the registry is initialised right after and would
        // otherwise find an incomplete file.
        ini.close();
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize());
        sql("INSERT INTO REGIONE (ID, NOME) VALUES (901, 'Regione Prova')");
        sql("INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (901, 'Provincia Prova', 'ZZ', 901)");
        // The two zones differ on purpose. Zone 901 has a province and is shown as "Borgo (ZZ)";
        // zone 902 has none, so the same formatting gives "Senza ()".
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (901, 'Borgo', '10100', 901)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (902, 'Senza', '20200', NULL)");
        // "Magazzino" precedes "Negozio" both by ID and by name. Tests that expect a first or
        // default type, or a given order of sites in the tree, rely on this.
        sql("INSERT INTO TIPO_SEDE (ID, NOME) VALUES (901, 'Magazzino')");
        sql("INSERT INTO TIPO_SEDE (ID, NOME) VALUES (902, 'Negozio')");
    }
    // Undoes SetUp in reverse: the application object goes first, then the variable, and last what
    // the base fixture set up.
    void TearDown() override {
        CApplicationAdministrator::GetInstance()->Delete();
        qunsetenv("CORVABIZ_HOME");
        CommercialFixture::TearDown();
    }

    QString home() const { return m_home.path(); }
    // Writes the row directly with the ID given, without the form's checks. The marker %2 occurs
    // twice and a single arg() call fills both, so societa(2, "Alfa") stores the name "Alfa" and
    // the legal name "Alfa S.r.l.". The name is pasted into an SQL literal and must not contain an
    // apostrophe.
    void societa(long id, const char* nome) {
        sql(QStringLiteral(
                "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE, PARTITAIVA) VALUES (%1, '%2', '%2 S.r.l.', "
                "'00743110157')")
                .arg(id)
                .arg(nome));
    }
    // The parameters are not in the order of the placeholders: the zone comes last in the call but
    // is %3 in the statement. The site is stored as not being the billing one, which the site form
    // test later changes through the check box.
    void sede(long id, long societa, long tipo, const char* via, long zona) {
        sql(QStringLiteral(
                "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
                "VALUES (%1, '%2', %3, %4, %5, 0)")
                .arg(id)
                .arg(via)
                .arg(zona)
                .arg(tipo)
                .arg(societa));
    }
    // Every collaborator gets the same home address in zone 901; the tree test expects it back as
    // "Via Casa 1 10100 Borgo (ZZ)". The site passed also decides which company the collaborator
    // belongs to.
    void collaboratore(long id, const char* cognome, const char* nome, long sede) {
        sql(QStringLiteral(
                "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA, VIAABITAZIONE, IDZONAPOSTALE) "
                "VALUES (%1, '%2', '%3', %4, 'Via Casa 1', 901)")
                .arg(id)
                .arg(cognome)
                .arg(nome)
                .arg(sede));
    }
    // An image file in the test's folder; its path.
    QString image(const char* name, const char* format) {
        // Width and height differ, so the size check on the converted file would also notice
        // swapped dimensions.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = QDir(home()).filePath(name);
        // The format is passed explicitly, so the content does not depend on the extension in the
        // name.
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }
    // Returns bare names in alphabetical order. A folder that does not exist gives an empty list
    // as well, so isEmpty() holds whether or not the form has created "img".
    QStringList imageFiles() {
        return QDir(QDir(m_reports).filePath("img")).entryList(QDir::Files, QDir::Name);
    }
    // Overwrites the four fields the form checks and leaves the code and the info lines alone.
    // Without a fiscal code the field is emptied, which the form accepts.
    static void fill(CSocietaEditor& e, const char* nome, const char* ragione, const char* piva,
                     const char* cf = "") {
        e.m_editNome->setText(QString::fromUtf8(nome));
        e.m_editRagioneSociale->setText(QString::fromUtf8(ragione));
        e.m_editPartitaIva->setText(QString::fromUtf8(piva));
        e.m_editCodiceFiscale->setText(QString::fromUtf8(cf));
    }
    // Chooses a file for image row `row` as "..." would.
    static void choose(CSocietaEditor& e, int row, const QString& path) {
        // The button works on the selected row, so an earlier selection is dropped first to leave
        // just this one.
        e.m_listImmagini->UnselectAllItems();
        e.m_listImmagini->SelectItem(row, true);
        whenShown<CDlgSelezionaImmagine>([path](CDlgSelezionaImmagine* picker) {
            picker->GetTree()->SetSelPath(path);
            picker->OnOK();
        });
        // The picker opens and closes inside this click, which is why its callback is installed
        // above. When the click returns, the row already holds the path.
        e.m_btnSeleziona->click();
    }
    // Logs in a collaborator of the site; the user's company is then that site's company.
    void login(long collaboratore) {
        // The collaborator and its site must already exist, since the company is reached from the
        // user through the collaborator's site: a collaborator of site 11, owned by company 2,
        // logs in as a user of company 2. The user name is fixed, so a test calls this once.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'prova', ?, 'COL', 'A', ?)",
                        {CPasswordHash::Make("Prova.1", 1000), qlonglong(collaboratore)});
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetUser()->CheckAuthentication(&db(), "prova",
                                                                                             "Prova.1"));
    }

    // The folder and everything in it is deleted when this member is destroyed, which happens
    // after TearDown.
    QTemporaryDir m_home;
    // Only the path is set here; SetUp does not create the folder.
    QString m_reports;
};

} // namespace

// ---------------------------------------------------------------------------------------
// The company form

// An empty table proposes 1; the key comes from the sequence, which then stands at 1; a
// company without images names none.
TEST_F(Societa, AFirstCompanyTakesCodeOneFromTheSequence) {
    CDlgSocieta form(nullptr, &db());
    // The operation is set before the form is shown, because the title, the proposed code and
    // whether the code can be edited all depend on it.
    form.SetOperation(eOperationInsert);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Inserisci società");
    EXPECT_EQ(form.Editor().m_editCodice->text(), "1");
    EXPECT_FALSE(form.Editor().m_editCodice->isReadOnly());
    fill(form.Editor(), "Ditta", "Ditta S.r.l.", "00743110157", "RSSMRA80A01H501U");
    form.Editor().m_editInfo1->setText("Tel. 0861 1");
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    EXPECT_EQ(form.GetId(), 1);
    // Fields left blank come back as NULL, not as empty strings. The cast shows that the insertion
    // date carries no time of day.
    EXPECT_EQ(
        rows("SELECT ID, NOME, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, INFO1, INFO2, FILE_LOGO, "
             "FILE_TESTATA, "
             "FILE_PIEPAGINA, CAST(DATAINSERIMENTO AS TIME) FROM SOCIETA"),
        QStringList(
            {"1|Ditta|Ditta S.r.l.|00743110157|RSSMRA80A01H501U|Tel. 0861 1|<null>|<null>|<null>|<null>|"
             "00:00:00.000"}));
    // GEN_ID with a step of 0 reads the sequence without advancing it, so the check does not
    // disturb what it measures.
    EXPECT_EQ(text("SELECT GEN_ID(GEN_SOCIETA_ID, 0) FROM RDB$DATABASE"), "1");
    EXPECT_TRUE(imageFiles().isEmpty());
}

// The checks run in order, each refusing with its text (the tax-code questions say why) and
// keeping the form; Yes to a doubtful VAT number or fiscal code stores it.
TEST_F(Societa, TheFormChecksItsFieldsInOrder) {
    // The last digit of a VAT number is a check digit. For 00743110157 the digits in odd places
    // add up to 12, the even ones doubled (10 counting as 1) to 11; 23 needs 7 to reach 30, so a
    // final 7 is valid and a final 8 is doubtful. The fiscal codes likewise differ only in their
    // closing check letter. The third case lacks both legal name and VAT number and expects the
    // legal name to be asked for first.
    const struct {
        const char* nome;
        const char* ragione;
        const char* piva;
        const char* cf;
        int answer; // to the question, 0 none
        const char* message;
        bool stored;
    } cases[] = {
        {"", "R", "00743110157", "", 0, "ATTENZIONE!\n\nInserire il nome della società.", false},
        {"  ", "R", "00743110157", "", 0, "ATTENZIONE!\n\nInserire il nome della società.", false},
        {"N", "", "", "", 0, "ATTENZIONE!\n\nInserire la ragione sociale della società.", false},
        {"N", "R", "", "", 0, "ATTENZIONE!\n\nInserire la partita iva della società", false},
        {"N", "R", "00743110158", "", IDNO,
         "La PARTITA IVA inserita sembra non essere valida: %1!\nContinuare comunque l'operazione?", false},
        {"N", "R", "00743110157", "RSSMRA80A01H501X", IDNO,
         "Il CODICE FISCALE inserito sembra non essere valido: %1!\nContinuare comunque l'operazione?", false},
        {"N", "R", "00743110158", "", IDYES, nullptr, true},
        {"N", "R", "00743110157", "RSSMRA80A01H501X", IDYES, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.nome) + "/" + c.ragione + "/" + c.piva + "/" + c.cf);
        // Emptying the table lets each case expect a count of exactly 0 or 1, whatever the case
        // before stored.
        sql("DELETE FROM SOCIETA");
        CDlgSocieta form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        fill(form.Editor(), c.nome, c.ragione, c.piva, c.cf);
        // Drops the boxes of the previous case, so the count below covers this click alone.
        m_boxes.Clear();
        // An answer is queued only for the cases that end in a question; plain refusals queue
        // none, so nothing is left over for the next case.
        if (c.answer)
            m_boxes.Answer(c.answer);
        click(&form, IDOK);
        EXPECT_EQ(form.isVisible(), !c.stored);
        EXPECT_EQ(text("SELECT COUNT(*) FROM SOCIETA"), c.stored ? "1" : "0");
        if (c.message) {
            ASSERT_EQ(m_boxes.Count(), 1);
            // The comparison is case-sensitive: only the doubtful VAT question contains "PARTITA"
            // in capitals. The plain refusals fall to the fiscal code branch with an empty code,
            // for which a reason must also come back, though their text does not use it.
            const QString reason = QString::fromUtf8(c.message).contains("PARTITA")
                                       ? CCodiceFiscale::MotivoPartitaIVA(QString::fromUtf8(c.piva))
                                       : CCodiceFiscale::MotivoCodiceFiscale(QString::fromUtf8(c.cf));
            EXPECT_FALSE(reason.isEmpty());
            QString expected = QString::fromUtf8(c.message);
            // Only the two questions carry the marker; calling arg() on a text without one would
            // just log a warning.
            if (expected.contains("%1"))
                expected = expected.arg(reason);
            EXPECT_EQ(m_boxes.LastText(), expected);
        } else {
            // One box shows that the doubt was raised at all: a form that stored the value without
            // asking would fail here.
            EXPECT_EQ(m_boxes.Count(), 1); // the question answered Yes
        }
        // A refused form is still open at this point and is closed before the next case builds its
        // own.
        form.reject();
    }
}

// A typed code is kept and moves the sequence past it (never back); a code already used is
// refused and the form stays.
TEST_F(Societa, ATypedCodeRaisesTheSequenceAndAUsedOneIsRefused) {
    // The row is inserted by SQL with its own ID, yet the form must propose 4, one above the
    // highest code in use.
    societa(3, "Tre");
    CDlgSocieta form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    EXPECT_EQ(form.Editor().m_editCodice->text(), "4");
    fill(form.Editor(), "Nove", "Nove S.p.A.", "00743110157");
    // Code 3 belongs to the company inserted above, so the first OK must fail without storing
    // anything; the same form is then used again with a free code.
    form.Editor().m_editCodice->setText("3");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nIl codice 3 è già usato da un'altra società.\nSpecificarne un altro.");
    EXPECT_EQ(text("SELECT COUNT(*) FROM SOCIETA"), "1");
    form.Editor().m_editCodice->setText("9");
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    EXPECT_EQ(form.GetId(), 9);
    // The sequence jumps straight to the typed 9, so later codes drawn from it start at 10 and
    // cannot meet this one.
    EXPECT_EQ(text("SELECT GEN_ID(GEN_SOCIETA_ID, 0) FROM RDB$DATABASE"), "9");

    // A lower code typed later leaves the sequence where it is; the proposal follows it.
    CDlgSocieta second(nullptr, &db());
    second.SetOperation(eOperationInsert);
    second.show();
    EXPECT_EQ(second.Editor().m_editCodice->text(), "10");
    fill(second.Editor(), "Cinque", "Cinque S.n.c.", "00743110157");
    // Code 5 is free and lies below the sequence. It is accepted as typed, and the sequence must
    // stay at 9; setting it to 5 would lead later inserts back to the 9 already taken.
    second.Editor().m_editCodice->setText("5");
    click(&second, IDOK);
    EXPECT_EQ(second.GetId(), 5);
    EXPECT_EQ(text("SELECT GEN_ID(GEN_SOCIETA_ID, 0) FROM RDB$DATABASE"), "9");
}

// Images: a PNG and a BMP become JPEG files named after the code the company is stored under;
// a file that cannot be read is reported and the company saved without it; "X" in modify
// empties the column and leaves the old file.
TEST_F(Societa, ImagesAreStoredAsJpegUnderTheStoredCode) {
    const QString png = image("logo.png", "PNG");
    const QString bmp = image("testata.bmp", "BMP");
    const QString broken = QDir(home()).filePath("rotto.png");
    {
        // The inner block closes the file, so its text is on disk before the form tries to read it
        // as an image.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non un'immagine");
    }
    CDlgSocieta form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    fill(form.Editor(), "Immagini", "Immagini S.r.l.", "00743110157");
    // The typed code differs from the 1 an empty table proposes, so the file names below show that
    // the code actually stored is used, padded to three digits: 12 becomes "012".
    form.Editor().m_editCodice->setText("12");
    // No image row is selected yet, so there is nothing the button could choose a file for.
    EXPECT_FALSE(form.Editor().m_btnSeleziona->isEnabled());
    // Rows 0, 1 and 2 stand for the logo, the header and the footer, in the order of the three
    // file columns. The footer gets the unreadable file.
    choose(form.Editor(), 0, png);
    choose(form.Editor(), 1, bmp);
    choose(form.Editor(), 2, broken);
    EXPECT_EQ(form.Editor().m_listImmagini->GetItemText(0, 1), png);
    // In spite of its name the getter follows the selected row: the last choice left row 2
    // selected, so it returns the footer's path.
    EXPECT_EQ(form.Editor().GetLogoFilePath(), broken);
    m_boxes.Clear();
    click(&form, IDOK);
    // An unreadable image does not stop the save: the form closes with OK and only that column
    // stays NULL.
    EXPECT_EQ(form.result(), IDOK);
    EXPECT_EQ(m_boxes.LastText(),
              "Si è verificato un errore durante\nl'impostazione del file 'piepagina' della "
              "società.\nPertanto il file selezionato verrà ignorato.");
    // The column holds a path relative to the report folder, with a forward slash, not the place
    // the picture was chosen from.
    EXPECT_EQ(rows("SELECT ID, FILE_LOGO, FILE_TESTATA, FILE_PIEPAGINA FROM SOCIETA"),
              QStringList({"12|img/012_logo.jpg|img/012_testata.jpg|<null>"}));
    EXPECT_EQ(imageFiles(), QStringList({"012_logo.jpg", "012_testata.jpg"}));
    for (const char* name : {"img/012_logo.jpg", "img/012_testata.jpg"}) {
        // The reader looks at the content, so a PNG or BMP that had merely been renamed to .jpg
        // would report its own format here. The size must have survived the conversion.
        QImageReader reader(QDir(m_reports).filePath(name));
        EXPECT_EQ(reader.format(), "jpeg") << name;
        EXPECT_EQ(reader.size(), QSize(40, 20)) << name;
    }

    // Modify: "X" on the logo stores NULL, the file stays; the header is left as it was.
    CDlgSocieta modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    modify.SetId(12);
    modify.show();
    EXPECT_TRUE(modify.Editor().m_editCodice->isReadOnly());
    CSocietaEditor& e = modify.Editor();
    e.m_listImmagini->SelectItem(0, true);
    // The field shows the path as stored, while the getter on the next line joins it to the report
    // folder to give a full path.
    EXPECT_EQ(e.m_editFile->text(), "img/012_logo.jpg");
    EXPECT_EQ(e.GetLogoFilePath(), m_reports + "/img/012_logo.jpg");
    // The button only clears the row in the form; the column changes when OK saves it.
    e.m_btnRimuovi->click();
    EXPECT_EQ(e.m_listImmagini->GetItemText(0, 1), "");
    click(&modify, IDOK);
    EXPECT_EQ(modify.result(), IDOK);
    EXPECT_EQ(rows("SELECT FILE_LOGO, FILE_TESTATA, FILE_PIEPAGINA FROM SOCIETA"),
              QStringList({"<null>|img/012_testata.jpg|<null>"}));
    // Both files are still there, including the logo that no row refers to any more.
    EXPECT_EQ(imageFiles(), QStringList({"012_logo.jpg", "012_testata.jpg"}));
}

// A row the database refuses after the images were written: nothing is stored, no image file
// is left, the form stays; the same save then goes through.
TEST_F(Societa, AFailedSaveLeavesNoImageFile) {
    // The trigger refuses just the name "Guasto", so the form's own checks pass and the failure
    // comes from the database. Changing the name is then enough for the second attempt to succeed.
    sql("CREATE TRIGGER SOCIETA_GUASTO FOR SOCIETA BEFORE INSERT AS BEGIN IF (NEW.NOME = 'Guasto') THEN "
        "EXCEPTION "
        "E_RIFERIMENTO_NOME 'guasto'; END");
    const QString png = image("logo.png", "PNG");
    CDlgSocieta form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    fill(form.Editor(), "Guasto", "Guasto S.r.l.", "00743110157");
    choose(form.Editor(), 0, png);
    m_boxes.Clear();
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(text("SELECT COUNT(*) FROM SOCIETA"), "0");
    EXPECT_TRUE(imageFiles().isEmpty()) << imageFiles().join(',').toStdString();
    // The failed save must have ended its transaction, or the retry below would start inside the
    // old one.
    EXPECT_FALSE(db().IsInTransaction());
    // Only the name is changed: the image chosen before the failure is still in the form and must
    // be written by the second save.
    form.Editor().m_editNome->setText("Riparata");
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    // The name is built from the code the form reports rather than a fixed one, because a Firebird
    // sequence is not taken back by a rollback and the failed attempt may have used a number. Code
    // 2, for instance, would give "002_logo.jpg".
    EXPECT_EQ(imageFiles(), QStringList({QString::asprintf("%03ld_logo.jpg", form.GetId())}));
}

// A company deleted by another user meanwhile: the modify says so and keeps the form.
TEST_F(Societa, ModifyingACompanyThatIsGoneKeepsTheForm) {
    societa(2, "Due");
    CDlgSocieta form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(2);
    form.show();
    EXPECT_EQ(form.Editor().m_editNome->text(), "Due");
    // The row disappears after the form has loaded it, so the save finds nothing to update.
    sql("DELETE FROM SOCIETA");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nL'elemento non esiste più: è stato eliminato da un altro utente.");
    EXPECT_FALSE(db().IsInTransaction());
}

// ---------------------------------------------------------------------------------------
// The company list and the complete company window

// "Inserisci" opens the form, or the wizard when the configuration asks; the new company
// is put at the top and selected. Select mode returns the chosen company.
TEST_F(Societa, TheListInsertsThroughTheFormOrTheWizard) {
    // Inserted in reverse alphabetical order, so finding "Alfa" in the first row shows that the
    // list sorts by name and not by code.
    societa(1, "Beta");
    societa(2, "Alfa");
    CDlgListaSocieta list(nullptr, &db());
    list.show();
    EXPECT_EQ(list.windowTitle(), "Selezionare una società");
    CDorvoListCtrl* grid = static_cast<CDorvoListCtrl*>(CDialogItem::Find(&list, 106));
    ASSERT_EQ(grid->GetItemCount(), 2);
    EXPECT_EQ(grid->GetItemText(0, 1), "Alfa");
    EXPECT_EQ(grid->GetItemText(0, 2), "Alfa S.r.l.");

    // The callback fills and confirms the form while the click below is still running; when that
    // returns, the new row is already in the list.
    whenShown<CDlgSocieta>([](CDlgSocieta* form) {
        fill(form->Editor(), "Gamma", "Gamma S.p.A.", "00743110157");
        form->OnOK();
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    ASSERT_EQ(grid->GetItemCount(), 3);
    // Sorted by name, "Gamma" would come last; the list puts it first and selects it, so OK can
    // return it without a further click.
    EXPECT_EQ(grid->GetItemText(0, 0), "3");
    EXPECT_EQ(grid->GetItemText(0, 1), "Gamma");
    EXPECT_TRUE(grid->IsItemSelected(0));
    list.OnOK();
    EXPECT_EQ(list.GetId(), 3);
    EXPECT_EQ(list.GetNome(), "Gamma");
    EXPECT_EQ(list.GetRagioneSociale(), "Gamma S.p.A.");

    // With the configuration key set, the wizard; cancelled, nothing changes.
    sql("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/societa/inserimento_semplificato', "
        "'1')");
    // The configuration is loaded again because the key was inserted after the application
    // started; the list created next then sees it.
    ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db()));
    CDlgListaSocieta wizardList(nullptr, &db());
    wizardList.SetOperation(eOperationList);
    wizardList.show();
    bool wizard = false;
    // Waiting for any dialog rather than the wizard itself means that a wrong window is closed
    // too, and the test fails on the flag instead of hanging.
    whenShown<QDialog>([&wizard](QDialog* w) {
        wizard = dynamic_cast<CWzdConfigurazioneIniziale*>(w) != nullptr;
        w->reject();
    });
    click(&wizardList, CDorvoListDialogCore::IDC_NEW);
    EXPECT_TRUE(wizard);
    CDorvoListCtrl* wizardRows = static_cast<CDorvoListCtrl*>(CDialogItem::Find(&wizardList, 106));
    EXPECT_EQ(wizardRows->GetItemCount(), 3);
}

// Modify opens the complete window: the company on the first tab, its sites on the second
// (locked on it); OK stores the company pane and the row is read again.
TEST_F(Societa, TheCompleteWindowShowsTheCompanyWithItsSitesAndSavesThePane) {
    // The second company, with its own site and collaborator, is there to be left out: each tab
    // must list one row although the tables hold two.
    societa(1, "Uno");
    societa(2, "Due");
    sede(10, 1, 901, "Via Uno", 901);
    sede(11, 2, 902, "Via Due", 901);
    collaboratore(50, "Rossi", "Ugo", 10);
    collaboratore(51, "Verdi", "Ada", 11);
    CDlgSocietaCompleta window(nullptr, &db());
    window.SetOperation(eOperationModify);
    window.SetId(1);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Modifica società");
    CDorvoTabCtrl* tabs = window.GetTabCtrl();
    ASSERT_GE(tabs->GetItemCount(), 2);
    QString title;
    tabs->GetPageTitle(0, title);
    EXPECT_EQ(title, "Società");
    tabs->GetPageTitle(1, title);
    EXPECT_EQ(title, "Sedi");
    EXPECT_EQ(window.GetChildSocieta()->Editor().m_editNome->text(), "Uno");
    tabs->ActivatePage(1);
    CChildListaSedeSocieta* sedi = window.GetChildSedi();
    // Inside this window the company cannot be changed: the selector shows it but is disabled.
    EXPECT_FALSE(sedi->m_comboSocieta->isEnabled());
    EXPECT_EQ(sedi->m_comboSocieta->currentText(), "Uno");
    CDorvoListCtrl* grid = static_cast<CDorvoListCtrl*>(CDialogItem::Find(sedi, 106));
    ASSERT_EQ(grid->GetItemCount(), 1);
    EXPECT_EQ(grid->GetItemText(0, 0), "10");
    // The pane reuses the site list but has no OK of its own; the window's OK is the only one.
    EXPECT_EQ(CDialogItem::Find(sedi, IDOK), nullptr);
    ASSERT_EQ(tabs->GetItemCount(), 3);
    tabs->GetPageTitle(2, title);
    EXPECT_EQ(title, "Collaboratori");
    tabs->ActivatePage(2);
    CChildListaCollaboratori* collaboratori = window.GetChildCollaboratori();
    EXPECT_FALSE(collaboratori->m_comboSocieta->isEnabled());
    EXPECT_EQ(collaboratori->m_comboSocieta->currentText(), "Uno");
    CDorvoListCtrl* people = static_cast<CDorvoListCtrl*>(CDialogItem::Find(collaboratori, 106));
    ASSERT_EQ(people->GetItemCount(), 1);
    EXPECT_EQ(people->GetItemText(0, 1), "Rossi");

    // A refused check keeps the window; a good one saves.
    window.GetChildSocieta()->Editor().m_editNome->clear();
    // The last tab is active at this point, yet OK still checks and saves the company pane on the
    // first one.
    click(&window, IDOK);
    EXPECT_TRUE(window.isVisible());
    window.GetChildSocieta()->Editor().m_editNome->setText("Uno bis");
    click(&window, IDOK);
    EXPECT_EQ(window.result(), IDOK);
    EXPECT_EQ(text("SELECT NOME FROM SOCIETA WHERE ID = 1"), "Uno bis");
}

// A company that documents, collaborators or users refer to is not deleted; one without them
// goes with its sites.
TEST_F(Societa, ACompanyInUseIsNotDeleted) {
    societa(1, "Usata");
    societa(2, "Libera");
    sede(10, 1, 901, "Via Uno", 901);
    sede(11, 2, 901, "Via Due", 901);
    collaboratore(50, "Rossi", "Ugo", 10);
    CDlgListaSocieta list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    CDorvoListCtrl* grid = static_cast<CDorvoListCtrl*>(CDialogItem::Find(&list, 106));
    ASSERT_EQ(grid->GetItemCount(), 2);
    // The row is looked up by name, so the test does not depend on the sort order. With exactly
    // two rows the other one is 1 - usata.
    const int usata = grid->GetItemText(0, 1) == "Usata" ? 0 : 1;
    grid->SelectItem(usata, true);
    // Yes goes to the confirmation; the refusal follows in a second box, which is the one read
    // below.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nLa società selezionata non può essere eliminata perché è "
                                  "usata da: collaboratori (1).");
    EXPECT_EQ(grid->GetItemCount(), 2);
    EXPECT_EQ(text("SELECT COUNT(*) FROM SOCIETA"), "2");

    // Another table's row keeps it too, and is named.
    sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, CONTO_CORRENTE) VALUES (30, 'Cassa', 2, 0, "
        "'')");
    // The refused row is still selected and must be dropped first, so that the next delete
    // concerns the other company alone.
    grid->UnselectAllItems();
    grid->SelectItem(1 - usata, true);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // Collaborators are described and counted, whereas a reference from this table is reported by
    // the table's plain name.
    EXPECT_EQ(
        m_boxes.LastText(),
        "ATTENZIONE!\n\nLa società selezionata non può essere eliminata perché è usata da: tabella CONTO.");
    EXPECT_EQ(grid->GetItemCount(), 2);

    sql("DELETE FROM CONTO");
    // The refusal left the row selected, so once the account is gone the same delete works without
    // selecting it again.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(grid->GetItemCount(), 1);
    EXPECT_EQ(rows("SELECT ID FROM SOCIETA"), QStringList({"1"}));
    // Site 11 went with company 2, while the site of the company in use is untouched.
    EXPECT_EQ(rows("SELECT ID FROM SEDE_SOCIETA"), QStringList({"10"}));
}

// ---------------------------------------------------------------------------------------
// Sites

// The list shows the company set (the user's when none), or every company's sites with
// "** Tutte **"; a new site needs a company; selection returns "type, zone (PR) - street".
TEST_F(Societa, TheSiteListFiltersByCompanyAndInsertsOnlyUnderOne) {
    societa(1, "Uno");
    societa(2, "Due");
    sede(10, 1, 901, "Via Uno", 901);
    sede(11, 2, 902, "Via Due", 901);
    sede(12, 1, 902, "Via Tre", 902);
    // The collaborator works at site 11, which belongs to company 2, so the list must open on
    // "Due" although no company is set on it.
    collaboratore(50, "Rossi", "Ugo", 11);
    login(50);

    CDlgListaSedeSocieta list(nullptr, &db());
    list.show();
    EXPECT_TRUE(list.m_comboSocieta->isEnabled());
    EXPECT_EQ(list.m_comboSocieta->currentText(), "Due");
    CDorvoListCtrl* grid = static_cast<CDorvoListCtrl*>(CDialogItem::Find(&list, 106));
    ASSERT_EQ(grid->GetItemCount(), 1);
    EXPECT_EQ(grid->GetItemText(0, 2), "Negozio, Borgo (ZZ) - Via Due");

    // Qt emits activated only when a user picks an entry, not from setCurrentIndex, so the signal
    // is sent by hand on the next line to make the list reload. The lookup names the QComboBox
    // version of findText explicitly.
    list.m_comboSocieta->setCurrentIndex(list.m_comboSocieta->QComboBox::findText("** Tutte **"));
    emit list.m_comboSocieta->activated(list.m_comboSocieta->currentIndex());
    // -1 is the value for all companies; the three sites of both are then listed.
    EXPECT_EQ(list.GetSocieta(), -1);
    EXPECT_EQ(grid->GetItemCount(), 3);
    // Under "** Tutte **" a new site has no company: refused, no form.
    m_boxes.Clear();
    // No callback is installed, since the refusal must come before any form opens.
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare prima la società della nuova sede.");
    EXPECT_EQ(text("SELECT COUNT(*) FROM SEDE_SOCIETA"), "3");

    // Select: the site without a province shows "()".
    for (int row = 0; row < grid->GetItemCount(); ++row)
        if (grid->GetItemText(row, 0) == "12")
            grid->SelectItem(row, true);
    // The name returned is the display text of the row, with empty brackets where zone 902 has no
    // province.
    list.OnOK();
    EXPECT_EQ(list.GetId(), 12);
    EXPECT_EQ(list.GetNome(), "Negozio, Senza () - Via Tre");
}

// The form: a new site gets its key from the sequence under the list's company; the address
// is required; in modify the code cannot change; a type that is gone shows the first type; a
// site deleted meanwhile is reported and the form stays.
TEST_F(Societa, TheSiteFormStoresUnderTheListsCompany) {
    societa(1, "Uno");
    CDlgListaSedeSocieta list(nullptr, &db());
    // The company is set before the list is shown; the new site form takes it over from there and
    // shows its names.
    list.SetSocieta(1);
    list.SetOperation(eOperationList);
    list.show();
    CDorvoListCtrl* grid = static_cast<CDorvoListCtrl*>(CDialogItem::Find(&list, 106));
    EXPECT_EQ(grid->GetItemCount(), 0);
    QString proposed;
    // Runs the whole dialogue inside the click below: one refused OK, the corrections, then an
    // accepted OK. The proposed code is copied out because the form is gone by the time it is
    // checked.
    whenShown<CDlgSedeSocieta>([this, &proposed](CDlgSedeSocieta* form) {
        proposed = form->m_editCodice->text();
        EXPECT_EQ(form->m_editNome->text(), "Uno");
        EXPECT_EQ(form->m_editRagioneSociale->text(), "Uno S.r.l.");
        EXPECT_EQ(form->m_comboTipoSede->currentText(), "Magazzino");
        // Without the address: refused.
        form->GetChildIndirizzo()->m_editVia->setText("Via Nuova 5");
        // A street alone is not enough: without a postal zone the address counts as unspecified.
        form->OnOK();
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSpecificare l'indirizzo della sede");
        EXPECT_TRUE(form->isVisible());
        // The zone ID is set before Load uses it, and the street is typed again afterwards, so the
        // saved text does not depend on what Load puts in that field.
        form->GetChildIndirizzo()->SetZonaPostaleId(901);
        form->GetChildIndirizzo()->Load();
        form->GetChildIndirizzo()->m_editVia->setText("Via Nuova 5");
        form->m_comboTipoSede->setCurrentIndex(form->m_comboTipoSede->findText("Negozio"));
        form->m_checkFatturazione->setChecked(true);
        form->OnOK();
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(proposed, "1");
    // The street was typed in mixed case and is stored in capitals, while sites inserted by SQL
    // keep the case they were given.
    EXPECT_EQ(
        rows("SELECT ID, IDSOCIETA, IDTIPOSEDE, IDZONAPOSTALE, VIA, SEDEFATTURAZIONE FROM SEDE_SOCIETA"),
        QStringList({"1|1|902|901|VIA NUOVA 5|1"}));
    EXPECT_EQ(text("SELECT GEN_ID(GEN_SEDE_SOCIETA_ID, 0) FROM RDB$DATABASE"), "1");
    ASSERT_EQ(grid->GetItemCount(), 1);
    EXPECT_EQ(grid->GetItemText(0, 2), "Negozio, Borgo (ZZ) - VIA NUOVA 5");
    EXPECT_TRUE(grid->IsItemSelected(0));

    // Modify: the code is read-only; a type that is gone shows the first.
    sql("UPDATE SEDE_SOCIETA SET IDTIPOSEDE = NULL");
    CDlgSedeSocieta form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(1);
    form.show();
    EXPECT_TRUE(form.m_editCodice->isReadOnly());
    EXPECT_EQ(form.m_editCodice->text(), "1");
    // The site was saved as "Negozio"; with its type now NULL the box falls back to its first
    // entry.
    EXPECT_EQ(form.m_comboTipoSede->currentText(), "Magazzino");
    EXPECT_TRUE(form.m_checkFatturazione->isChecked());
    EXPECT_EQ(form.GetChildIndirizzo()->m_editZona->text(), "Borgo");
    // An edit is pending when the row is deleted below, and saving must report the loss rather
    // than insert the site again.
    form.GetChildIndirizzo()->m_editVia->setText("Via Cambiata");
    sql("DELETE FROM SEDE_SOCIETA");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nL'elemento non esiste più: è stato eliminato da un altro utente.");
    EXPECT_EQ(text("SELECT COUNT(*) FROM SEDE_SOCIETA"), "0");
}

// A site that collaborators or documents name is not deleted.
TEST_F(Societa, ASiteInUseIsNotDeleted) {
    societa(1, "Uno");
    sede(10, 1, 901, "Via Uno", 901);
    sede(11, 1, 902, "Via Due", 901);
    // Only site 10 has a collaborator, so of the two deletes below the first must be refused and
    // the second must succeed.
    collaboratore(50, "Rossi", "Ugo", 10);
    CDlgListaSedeSocieta list(nullptr, &db());
    list.SetSocieta(1);
    list.show();
    CDorvoListCtrl* grid = static_cast<CDorvoListCtrl*>(CDialogItem::Find(&list, 106));
    ASSERT_EQ(grid->GetItemCount(), 2);
    // The order matters for the box index below: deleting site 10 gives the confirmation (0) and
    // the refusal (1), and only then comes the confirmation for site 11.
    for (const char* id : {"10", "11"}) {
        // Site 10 is still selected after its refusal and would otherwise be part of the second
        // delete.
        grid->UnselectAllItems();
        for (int row = 0; row < grid->GetItemCount(); ++row)
            if (grid->GetItemText(row, 0) == id)
                grid->SelectItem(row, true);
        m_boxes.Answer(IDYES);
        click(&list, CDorvoListDialogCore::IDC_DELETE);
    }
    EXPECT_EQ(
        m_boxes.Requests().at(1).text,
        "ATTENZIONE!\n\nLa sede selezionata non può essere eliminata perché è usata da: collaboratori (1).");
    EXPECT_EQ(rows("SELECT ID FROM SEDE_SOCIETA"), QStringList({"10"}));
    EXPECT_EQ(grid->GetItemCount(), 1);
}

// ---------------------------------------------------------------------------------------
// The company tree and its picker

TEST_F(Societa, TheTreeShowsSitesTheirAddressesAndCollaborators) {
    societa(1, "Uno");
    societa(2, "Vuota");
    sede(10, 1, 901, "Via Uno", 901);
    sede(11, 1, 902, "Via Due", 902);
    collaboratore(50, "Rossi", "Ugo", 10);
    collaboratore(51, "Bianchi", "Eva", 10);

    CInfoSocietaTreeCtrl empty;
    ASSERT_TRUE(empty.Init(&db()));
    // A company without sites still gets its root, labelled with the legal name and not the short
    // one.
    empty.Load(2);
    ASSERT_EQ(empty.topLevelItemCount(), 1);
    EXPECT_EQ(empty.topLevelItem(0)->text(0), "Vuota S.r.l.");
    EXPECT_EQ(empty.topLevelItem(0)->childCount(), 0);

    CInfoSocietaTreeCtrl tree;
    ASSERT_TRUE(tree.Init(&db()));
    tree.Load(1);
    HTREEITEM root = tree.topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    // By site type: "Magazzino" first.
    HTREEITEM magazzino = root->child(0);
    EXPECT_EQ(magazzino->text(0), "Magazzino");
    EXPECT_EQ(tree.GetItemType(magazzino), CInfoSocietaTreeCtrl::TypeSede);
    // Under each site the first child is the address line and the second the collaborators folder;
    // the picker test relies on these positions too.
    EXPECT_EQ(magazzino->child(0)->text(0), "Via Uno 10100 Borgo (ZZ)");
    HTREEITEM cartella = magazzino->child(1);
    EXPECT_EQ(cartella->text(0), "Collaboratori");
    ASSERT_EQ(cartella->childCount(), 2);
    // Bianchi was inserted after Rossi but comes first, so people are ordered by surname. The
    // trailing space is part of the text.
    EXPECT_EQ(cartella->child(0)->text(0), "Bianchi Eva ");
    EXPECT_EQ(cartella->child(0)->child(0)->text(0), "Indirizzo : Via Casa 1 10100 Borgo (ZZ)");
    // The folder starts open and each person closed, so names are visible at once and home
    // addresses only on demand.
    EXPECT_FALSE(cartella->child(0)->isExpanded());
    EXPECT_TRUE(cartella->isExpanded());
    HTREEITEM negozio = root->child(1);
    EXPECT_EQ(negozio->child(0)->text(0), "Via Due 20200 Senza ()");
    EXPECT_EQ(negozio->child(1)->text(0), "Collaboratori");
    // The folder is there even when nobody works at the site.
    EXPECT_EQ(negozio->child(1)->childCount(), 0);

    // A reload reads the company again.
    sql("DELETE FROM COLLABORATORE WHERE ID = 51");
    tree.Reload();
    // The path is walked again from the top, because items fetched before the reload may no longer
    // exist.
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->child(1)->childCount(), 1);
}

// Operation 3 takes a site (its type and address line), operation 2 a collaborator (from its
// own record); another item is refused and the dialog stays.
TEST_F(Societa, ThePickerTakesOnlyTheItemItsOperationAsks) {
    societa(1, "Uno");
    sede(10, 1, 901, "Via Uno", 901);
    collaboratore(50, "Rossi", "Ugo", 10);
    sql("INSERT INTO TITOLO (ID, NOME) VALUES (901, 'Dott.')");
    sql("UPDATE COLLABORATORE SET IDTITOLO = 901");

    CDlgSelInfoSocieta sedi(nullptr, &db());
    // Operation and company are both set before the dialog is shown, as the title and the tree
    // depend on them.
    sedi.SetTipoOperazione(3);
    sedi.SetIdSocieta(1);
    sedi.show();
    EXPECT_EQ(sedi.windowTitle(), "Selezionare la sede dell'azienda");
    CInfoSocietaTreeCtrl* tree = sedi.GetTree();
    HTREEITEM sede = tree->topLevelItem(0)->child(0);
    // This is the collaborators folder of the site. Being inside a site is not enough; the site
    // item itself must be current.
    tree->setCurrentItem(sede->child(1));
    sedi.OnOK();
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima una sede o cliccare su Cancel");
    EXPECT_TRUE(sedi.isVisible());
    tree->setCurrentItem(sede);
    sedi.OnOK();
    EXPECT_EQ(sedi.result(), IDOK);
    EXPECT_EQ(sedi.GetIdSede(), 10);
    EXPECT_EQ(sedi.GetTipoSede(), "Magazzino");
    // The address is the same line the tree shows under the site.
    EXPECT_EQ(sedi.GetRecapito(), "Via Uno 10100 Borgo (ZZ)");

    CDlgSelInfoSocieta persone(nullptr, &db());
    persone.SetTipoOperazione(2);
    persone.SetIdSocieta(1);
    persone.show();
    EXPECT_EQ(persone.windowTitle(), "Selezionare il collaboratore");
    tree = persone.GetTree();
    sede = tree->topLevelItem(0)->child(0);
    // The site that was the right answer for operation 3 is refused for operation 2, with a text
    // that asks for a person instead.
    tree->setCurrentItem(sede);
    persone.OnOK();
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima una persona o cliccare su Cancel");
    EXPECT_TRUE(persone.isVisible());
    tree->setCurrentItem(sede->child(1)->child(0));
    // A double click confirms like OK. The item is made current first, as a real double click
    // would do, and the signal is then sent by hand.
    emit tree->itemDoubleClicked(sede->child(1)->child(0), 0);
    EXPECT_EQ(persone.result(), IDOK);
    EXPECT_EQ(persone.GetIdPersona(), 50);
    EXPECT_EQ(persone.GetCognomePersona(), "Rossi");
    EXPECT_EQ(persone.GetNomePersona(), "Ugo");
    EXPECT_EQ(persone.GetTitoloPersona(), "Dott.");

    // A company that does not exist: an empty tree, and OK asks for a selection.
    CDlgSelInfoSocieta nessuna(nullptr, &db());
    nessuna.SetTipoOperazione(3);
    nessuna.SetIdSocieta(77);
    nessuna.show();
    EXPECT_EQ(nessuna.GetTree()->topLevelItemCount(), 0);
    // With an empty tree there is no current item, and OK must cope with that and keep the dialog
    // open.
    nessuna.OnOK();
    EXPECT_TRUE(nessuna.isVisible());
}

// ---------------------------------------------------------------------------------------
// The company selector

struct Ascolto : CDorvoSelectionChangedListener {
    // Keeps every notification in order, so a repeated or unwanted one shows up as an extra entry.
    QList<long> ids;
    void OnSelectionChanged(long id) override { ids << id; }
};

// A new selector shows the user's company; "..." inserting a company and choosing it selects
// it and tells the listeners once; Cancel tells nobody.
TEST_F(Societa, TheSelectorStartsOnTheUsersCompanyAndPicksThroughTheList) {
    societa(1, "Uno");
    societa(2, "Due");
    sede(11, 2, 902, "Via Due", 901);
    collaboratore(50, "Rossi", "Ugo", 11);
    login(50);
    QDialog host;
    CChildComboSelectSocieta selector(&host, &db());
    Ascolto ascolto;
    // The listener is registered before the control is created and given its first selection. As
    // the list later holds only 3, the initial selection of company 2 tells nobody.
    selector.m_arrSelectionChangedListener.push_back(&ascolto);
    ASSERT_TRUE(selector.Create(&host));
    host.show();
    // Called without an ID, it falls back to the company of the logged-in user: collaborator 50,
    // site 11, company 2.
    selector.Select();
    EXPECT_EQ(selector.GetID(), 2);
    EXPECT_EQ(selector.GetSelectedLBText(0), "Due");
    EXPECT_TRUE(selector.GetSelectButton()->isEnabled());

    // Two windows are nested here. The callback for the form is installed from inside the one for
    // the list, before the insert command opens it; the form's OK leaves company 3 selected, and
    // the list's OK hands it to the selector.
    whenShown<CDlgListaSocieta>([](CDlgListaSocieta* list) {
        whenShown<CDlgSocieta>([](CDlgSocieta* form) {
            fill(form->Editor(), "Tre", "Tre S.r.l.", "00743110157");
            form->OnOK();
        });
        list->OnCommand(CDorvoListDialogCore::IDC_NEW);
        list->OnOK();
    });
    selector.GetSelectButton()->click();
    EXPECT_EQ(selector.GetID(), 3);
    EXPECT_EQ(selector.GetSelectedLBText(0), "Tre");
    // One entry for the whole trip: inserting the company does not notify by itself, only choosing
    // it does.
    EXPECT_EQ(ascolto.ids, QList<long>({3}));

    whenShown<CDlgListaSocieta>([](CDlgListaSocieta* list) { list->reject(); });
    selector.GetSelectButton()->click();
    EXPECT_EQ(selector.GetID(), 3);
    // The log is unchanged; a notification for the cancelled choice would have made it 3, 3.
    EXPECT_EQ(ascolto.ids, QList<long>({3}));
}
