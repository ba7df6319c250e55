// Categories, families and groups: the lists' parent filters and photo panel, the forms'
// automatic codes, photos, parents and checks, and the discount bands of a category.
#include "RefTableFixture.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDlgZoomFoto.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "partners/tables/CDlgListaSconti.h"
#include "platform/CDataFolder.h"
#include "warehouse/classification/CClassificationPhotoFrame.h"
#include "warehouse/classification/CDlgCategoria.h"
#include "warehouse/classification/CDlgFamiglia.h"
#include "warehouse/classification/CDlgGruppo.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/tables/CDlgListaReparto.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

namespace classification_test {

// The zoom window is no Q_OBJECT: found by its class among the modal windows.
void whenZoom(std::function<void(CDlgZoomFoto*)> act) {
    // Polling is needed because the zoom window blocks the click that opens it: the timer keeps
    // firing in the window's own event loop. It belongs to qApp, so it lives on after this
    // function returns.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* zoom = dynamic_cast<CDlgZoomFoto*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, so a nested event loop inside act can't call it a second
            // time. deleteLater is used because the timer is still emitting its own signal here.
            timer->stop();
            timer->deleteLater();
            act(zoom);
        }
    });
    timer->start();
}

// Gives each test a temporary home folder with its own ini file and photo folder, on top of the
// database and message boxes of the base fixture. Helpers fill the tables, work the lists and type
// into the forms.
class Classification : public RefTableFixture {
protected:
    // The order matters: the variable is set before the ini path is asked for, the photo folder
    // exists before the ini names it, and the registry is initialised last, when the file is
    // complete.
    void SetUp() override {
        RefTableFixture::SetUp();
        ASSERT_TRUE(m_home.isValid());
        // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
        // the flag is kept apart for TearDown to restore the right state.
        m_hadHome = qEnvironmentVariableIsSet("CORVABIZ_HOME");
        m_oldHome = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        m_foto = m_home.filePath("foto");
        ASSERT_TRUE(QDir().mkpath(m_foto));
        QFile ini(CDataFolder::IniFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Default]\nModo=embedded\nFoto Dir=%1\n").arg(m_foto).toUtf8());
        // Closed before the registry is initialised, so that the buffered text is on disk when the
        // file is read.
        ini.close();
        ASSERT_TRUE(registry()->Initialize());
    }
    // The registry is reached through a singleton that outlives the test. It is initialised again
    // once the old environment is back, otherwise the next user would inherit settings that point
    // into a temporary folder about to be removed.
    void TearDown() override {
        if (m_hadHome)
            qputenv("CORVABIZ_HOME", m_oldHome);
        else
            qunsetenv("CORVABIZ_HOME");
        registry()->Initialize();
        RefTableFixture::TearDown();
    }
    static CRegistryAdministrator* registry() {
        return CApplicationAdministrator::GetInstance()->GetRegistry();
    }
    // Writes a setting whether or not its key exists, so a test can change the same key again and
    // again. The tests call it before they construct the window that depends on it.
    void setting(const QString& key, const QString& value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {key, value});
    }
    // A 1-pixel picture outside the photo folder.
    QString picture(const QString& name) {
        // The file lands beside the photo folder, so "../p.png" seen from that folder reaches it.
        // Its content is PNG whatever extension the name carries, "scelta.jpg" included.
        const QString path = m_home.filePath(name);
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Rows go in from parent to child: VAT, departments, categories, families, groups. The
    // category c'1 is in lower case and holds an apostrophe (doubled in the SQL), which exercises
    // quoting and upper-casing. C3 has no department, and F3 is the only family of C2.
    void tree() {
        for (const char* s : {
                 "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22X', 'Ordinaria', '22')",
                 "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('R1', 'Alimentari', '22X')",
                 "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('R2', 'Casa', '22X')",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA, ID_REPARTO) VALUES ('c''1', 'Pasta', "
                 "1, 'R1')",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA, ID_REPARTO) VALUES ('C2', 'Detersivi', "
                 "0, 'R2')",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C3', 'Varie')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Corta', 'c''1')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F2', 'Lunga', 'c''1')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F3', 'Piatti', 'C2')",
                 "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G1', 'Penne', 'F1')",
                 "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G2', 'Spaghetti', 'F2')",
             })
            sql(s);
    }
    template <class T> static T* w(QWidget* window, int id) {
        return qobject_cast<T*>(CDialogItem::Find(window, id));
    }
    // Chooses the first entry whose text begins with start. When none does, the assertion records
    // a failure and leaves this helper only, so the calling test goes on.
    static void pick(QComboBox* combo, const QString& start) {
        int item = -1;
        for (int i = 0; i < combo->count() && item < 0; ++i)
            if (combo->itemText(i).startsWith(start))
                item = i;
        ASSERT_GE(item, 0) << start.toStdString();
        combo->setCurrentIndex(item);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand for the handlers that listen to it.
        emit combo->activated(item);
    }
    // The codes listed, sorted: categories keep the mark on the code column, so a reload
    // re-sorts them by code.
    static QStringList codes(CDorvoListCtrl& list) {
        QStringList out = column(list, 0);
        // The comparison is case-sensitive and puts capitals first, hence C2, C3, c'1 in the
        // expected lists.
        out.sort();
        return out;
    }
    // Leaves selected just the rows whose first column equals code, case included. With no match
    // nothing is selected and no failure is reported.
    static void selectRow(CDorvoListCtrl& list, const QString& code) {
        list.UnselectAllItems();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == code)
                list.SelectItem(row, true);
    }
    // A new form of the level with code and description typed.
    template <class TForm> static void type(TForm& form, const QString& code, const QString& description) {
        form.m_editCodice->setText(code);
        form.m_editDescrizione->setText(description);
    }

    QTemporaryDir m_home;
    QString m_foto;
    // The previous value of CORVABIZ_HOME, meaningful only when m_hadHome is true.
    QByteArray m_oldHome;
    bool m_hadHome = false;
};

} // namespace classification_test

using namespace classification_test;

// Runs each of the three lists twice, with its association setting off and on. Off, the parent
// column is hidden and the filter disabled; on, both are available and choosing a parent narrows
// the rows.
TEST_F(Classification, EachListFiltersByItsParentWhenAssociated) {
    tree();
    struct Case {
        // Its first letter also selects the list class to build and the position of the parent
        // column.
        const char* level;
        const char* key;
        const char* parent;        // the filter entry chosen
        QStringList all, filtered; // codes by description
    };
    // Casa is department R2, which leaves C2 alone: c'1 belongs to R1 and C3 to none. Pasta has an
    // apostrophe in its code, so that filter also shows that the parent's code is passed on
    // correctly.
    const Case cases[] = {
        {"categoria", "default/categoria/associareparto", "Casa", {"C2", "C3", "c'1"}, {"C2"}},
        {"famiglia", "default/famiglia/associacategoria", "Pasta (c'1)", {"F1", "F2", "F3"}, {"F1", "F2"}},
        {"gruppo", "default/gruppo/associafamiglia", "Lunga (F2)", {"G1", "G2"}, {"G2"}},
    };
    for (const Case& c : cases) {
        // Both values are written explicitly, so neither round leans on a default or on what an
        // earlier round left behind.
        for (const bool associate : {false, true}) {
            SCOPED_TRACE(std::string(c.level) + (associate ? " associated" : " alone"));
            setting(c.key, associate ? "1" : "0");
            std::unique_ptr<CDlgListaClassificazione> list;
            if (c.level[0] == 'c')
                list = std::make_unique<CDlgListaCategorie>(nullptr, &db());
            else if (c.level[0] == 'f')
                list = std::make_unique<CDlgListaFamiglia>(nullptr, &db());
            else
                list = std::make_unique<CDlgListaGruppo>(nullptr, &db());
            list->SetOperation(eOperationList);
            list->show();
            // Categories have a Si/No column at 2, which pushes their parent column to 3; families
            // and groups have the parent at 2.
            const int parentColumn = c.level[0] == 'c' ? 3 : 2;
            EXPECT_EQ(list->List().GetColumnVisible(parentColumn) != 0, associate);
            EXPECT_EQ(list->m_comboParent->isEnabled(), associate);
            EXPECT_EQ(codes(list->List()), c.all);
            if (!associate)
                continue;
            pick(list->m_comboParent, c.parent);
            EXPECT_EQ(codes(list->List()), c.filtered);
            // The entry beginning with "***" lifts the filter, and rows without a parent, such as
            // C3, come back.
            pick(list->m_comboParent, "***");
            EXPECT_EQ(codes(list->List()), c.all);
        }
    }
    // Checked once at the end: none of the six rounds may have raised a message.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Classification, PresetParentsAndTheChosenCode) {
    tree();
    setting("default/famiglia/associacategoria", "1");
    setting("default/gruppo/associafamiglia", "1");
    CDlgListaFamiglia famiglie(nullptr, &db());
    // The parent is given before show, so the list's first load is already filtered, with no
    // choice made in the combo.
    famiglie.SetCategoriaID("C2");
    famiglie.show();
    EXPECT_EQ(column(famiglie.List(), 0), QStringList({"F3"}));
    CDlgListaGruppo gruppi(nullptr, &db());
    gruppi.SetFamiglia("F1");
    gruppi.show();
    EXPECT_EQ(column(gruppi.List(), 0), QStringList({"G1"}));

    // A category stored in lower case comes back upper-cased, through the property too.
    CDlgListaCategorie categorie(nullptr, &db());
    // No operation is set here, unlike in the tests that manage the rows, and OK hands back the
    // selected row's code and description.
    categorie.show();
    selectRow(categorie.List(), "c'1");
    const int row = categorie.GetListSelectedItem();
    ASSERT_GE(row, 0);
    EXPECT_EQ(categorie.List().GetItemText(row, 2), QString("Si"));
    // Whichever other row is looked at, the answer is No: C2 stores 0 and C3 was inserted without
    // a value for the flag.
    EXPECT_EQ(categorie.List().GetItemText(row == 0 ? 1 : 0, 2), QString("No"));
    click(&categorie, IDOK);
    EXPECT_EQ(categorie.GetId(), QString("C'1"));
    EXPECT_EQ(categorie.GetDescrizione(), QString("Pasta"));
    EXPECT_EQ(categorie.GetVirtualPropertyAsString("id"), QString("C'1"));
}

TEST_F(Classification, DeleteAsksByDescriptionAndARefusedOneKeepsItsRow) {
    tree();
    CDlgListaCategorie list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // Families still use c'1: the database refuses, the row stays.
    selectRow(list.List(), "c'1");
    // The answer is queued before the call because the question is asked, and must be answered,
    // inside OnEventDelete.
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    EXPECT_EQ(m_boxes.Requests().first().text, QString("Eliminare la categoria \"Pasta\"?"));
    // Two boxes: the question, then the message about the refused delete.
    EXPECT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(codes(list.List()), QStringList({"C2", "C3", "c'1"}));
    // No keeps it; Yes deletes a free one.
    selectRow(list.List(), "C3");
    m_boxes.Answer(IDNO);
    list.OnEventDelete();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CATEGORIA WHERE ID = 'C3'"), QStringList({"1"}));
    // After the No, C3 is still listed and selected, so the second attempt needs no new selection.
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CATEGORIA WHERE ID = 'C3'"), QStringList({"0"}));
    EXPECT_EQ(codes(list.List()), QStringList({"C2", "c'1"}));
}

TEST_F(Classification, PhotoPanel) {
    tree();
    // Three photo cases: C2 names a file present in the folder, C3 one that doesn't exist, and c'1
    // a path to a picture that does exist but lies outside the folder. The last can therefore not
    // pass for a merely missing file.
    QFile::copy(picture("p.png"), m_foto + "/cat_C2.png");
    sql("UPDATE CATEGORIA SET FILE_FOTO = 'cat_C2.png' WHERE ID = 'C2'");
    sql("UPDATE CATEGORIA SET FILE_FOTO = 'manca.png' WHERE ID = 'C3'");
    sql("UPDATE CATEGORIA SET FILE_FOTO = '../p.png' WHERE ID = 'c''1'");

    // Without the photo flag: the narrow list, no panel.
    {
        CDlgListaCategorie list(nullptr, &db());
        list.show();
        EXPECT_GE(list.width(), 700); // at least its layout's width
        EXPECT_FALSE(list.m_frameFoto->isVisible());
        EXPECT_FALSE(list.m_checkMostraFoto->isVisible());
    }
    // The flag makes the panel available; whether photos are shown still depends on the check box,
    // which starts unchecked.
    setting("default/categoria/foto", "1");
    {
        CDlgListaCategorie list(nullptr, &db());
        list.show();
        EXPECT_TRUE(list.m_frameFoto->isVisible());
        EXPECT_FALSE(list.m_checkMostraFoto->isChecked());
        EXPECT_FALSE(list.m_sliderZoom->isVisible());
        // The label shows the slider's value divided by ten: 10 reads x1.0 and 30 reads x3.0, so
        // the initial x2.0 stands for 20.
        EXPECT_EQ(list.m_labelZoom->text(), QString("x2.0"));
        list.m_sliderZoom->setValue(10);
        EXPECT_EQ(list.m_labelZoom->text(), QString("x1.0"));
        list.m_sliderZoom->setValue(30);
        EXPECT_EQ(list.m_labelZoom->text(), QString("x3.0"));
        list.m_checkMostraFoto->click();
        EXPECT_TRUE(list.m_sliderZoom->isVisible());
        selectRow(list.List(), "C2");
        EXPECT_EQ(list.m_frameFoto->Photo(), m_foto + "/cat_C2.png");
        // A click opens the zoom at the slider's scale.
        float scale = 0;
        // Armed before the click, since the click doesn't return until the zoom window is closed.
        // The callback reads the scale and then rejects the window, which lets the test go on.
        whenZoom([&scale](CDlgZoomFoto* zoom) {
            scale = zoom->GetZoomScale();
            zoom->reject();
        });
        QTest::mouseClick(list.m_frameFoto, Qt::LeftButton, {}, list.m_frameFoto->rect().center());
        EXPECT_FLOAT_EQ(scale, 3.0f);
        // A missing file, and a name that leaves the folder, open nothing.
        int opened = 0;
        whenZoom([&opened](CDlgZoomFoto* zoom) {
            ++opened;
            zoom->reject();
        });
        for (const char* code : {"C3", "c'1"}) {
            selectRow(list.List(), code);
            QTest::mouseClick(list.m_frameFoto, Qt::LeftButton, {}, list.m_frameFoto->rect().center());
        }
        // A count is used instead of a flag so that a failure tells whether a window did open.
        // Photo() is then read with c'1 as the current row.
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(list.m_frameFoto->Photo().isEmpty());
        list.reject(); // Annulla: the choice is not stored
    }
    {
        // The box is still unchecked here, which shows that the cancelled choice was dropped. This
        // list is closed with OK, and the one after it must open with the box checked.
        CDlgListaCategorie list(nullptr, &db());
        list.SetOperation(eOperationList);
        list.show();
        EXPECT_FALSE(list.m_checkMostraFoto->isChecked());
        list.m_checkMostraFoto->click();
        click(&list, IDOK);
    }
    CDlgListaCategorie list(nullptr, &db());
    list.show();
    EXPECT_TRUE(list.m_checkMostraFoto->isChecked());
}

TEST_F(Classification, AutomaticCodes) {
    struct Case {
        // Mode 1 counts in decimal and mode 2 in base 36, as the expected codes show; digits is
        // the width of the code, with 0 for no padding.
        const char* mode;
        const char* digits;
        QStringList present;
        const char* proposed; // null: none proposed, with a message
    };
    // From 00009 comes 10, padded to 00010. Codes with letters or another length don't count, else
    // 123 would lead to 00124. After 99999 the next number needs six digits, so nothing is
    // proposed. With width 0 the comparison is numeric: as text "9" would beat "10" and give 10
    // again, not 11. In base 36, Z is 35, so 0000Z is followed by 36, written 00010, while ZZ
    // (1295) is the last code of two digits.
    const Case cases[] = {
        {"1", "5", {}, "00001"},
        {"1", "5", {"00009"}, "00010"},
        {"1", "5", {"00009", "0000A", "ABC", "123"}, "00010"},
        {"1", "5", {"99999"}, nullptr},
        {"1", "0", {"9", "10"}, "11"},
        {"2", "5", {"0000Z"}, "00010"},
        {"2", "2", {"ZZ"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.digits + " " + c.present.join(',').toStdString());
        sql("DELETE FROM GRUPPO");
        for (const QString& code : c.present)
            db().ExecuteSQL("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES (?, 'x')", {code});
        setting("default/gruppo/autocodice", c.mode);
        setting("default/gruppo/ncifre", c.digits);
        // Cleared for each case so that the count below concerns this form alone, including a
        // message raised while it is being shown.
        m_boxes.Clear();
        CDlgGruppo form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        EXPECT_EQ(form.m_editCodice->text(), QString(c.proposed ? c.proposed : ""));
        EXPECT_EQ(m_boxes.Count(), c.proposed ? 0 : 1);
        form.reject();
    }
    // Two users given one code: the second is told, and its form stays open.
    sql("DELETE FROM GRUPPO");
    setting("default/gruppo/autocodice", "1");
    setting("default/gruppo/ncifre", "5");
    // Both forms are shown before either is saved, so both propose 00001 from the same empty
    // table. The first save takes the code and the second must fail on it.
    CDlgGruppo first(nullptr, &db()), second(nullptr, &db());
    for (CDlgGruppo* form : {&first, &second}) {
        form->SetOperation(eOperationInsert);
        form->show();
        form->m_editDescrizione->setText("Nuovo");
    }
    m_boxes.Clear();
    click(&first, IDOK);
    EXPECT_FALSE(first.isVisible()) << m_boxes.LastText().toStdString();
    click(&second, IDOK);
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nIl codice 00001 è già presente."));
    EXPECT_EQ(rows("SELECT ID FROM GRUPPO"), QStringList({"00001"}));
    // Queued ahead of reject, so that a question about leaving the edited form is answered with
    // Yes and the form can close.
    m_boxes.Answer(IDYES);
    second.reject();
}

TEST_F(Classification, PhotosAreArchivedUnderTheCodeAndOnlyBySavesThatHold) {
    setting("default/categoria/foto", "1");
    const QString source = picture("scelta.jpg");
    // Inserts a category with a first photo and returns whether OK closed the form. A form that
    // stayed open is dismissed, so that a refused save doesn't hang over the next call.
    auto insert = [&](const QString& code, const QString& photo) {
        CDlgCategoria form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        type(form, code, "Foto " + code);
        form.m_editFoto[0]->setText(photo);
        click(&form, IDOK);
        const bool closed = !form.isVisible();
        if (!closed) {
            m_boxes.Answer(IDYES);
            form.reject();
        }
        return closed;
    };
    // Neither "/" nor "." is kept in a file name, so A/1 and A.1 both become cat_A_1. The second
    // finds the name taken and gets the suffix -1 instead of overwriting the first one's picture.
    EXPECT_TRUE(insert("A/1", source));
    EXPECT_TRUE(insert("A.1", source));
    EXPECT_EQ(rows("SELECT ID, FILE_FOTO FROM CATEGORIA ORDER BY ID"),
              QStringList({"A.1|cat_A_1-1.jpg", "A/1|cat_A_1.jpg"}));
    // A failed insert (the department is gone) leaves no copy behind.
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22X', 'Ordinaria', '22')");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('RX', 'Via', '22X')");
    // The folder's content before the failing save; comparing the whole list also catches a copy
    // left under an unexpected name.
    const QStringList before = QDir(m_foto).entryList(QDir::Files);
    {
        setting("default/categoria/associareparto", "1");
        CDlgCategoria form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        type(form, "B", "Bad");
        form.m_editFoto[1]->setText(source);
        pick(form.m_comboParent, "Via");
        // Removed after it was chosen in the combo: the form still holds the code RX, and only the
        // database can refuse the insert.
        sql("DELETE FROM REPARTO WHERE ID = 'RX'");
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        m_boxes.Answer(IDYES);
        form.reject();
    }
    EXPECT_EQ(QDir(m_foto).entryList(QDir::Files), before);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CATEGORIA WHERE ID = 'B'"), QStringList({"0"}));

    // A copy gets its own files; the source keeps its own.
    {
        CDlgCategoria form(nullptr, &db());
        // With eOperationNew the id names the record to copy from. The photo field starts with the
        // source's file name, and the save under K must turn it into a file of K's own.
        form.SetOperation(eOperationNew);
        form.SetId("A/1");
        form.show();
        EXPECT_EQ(form.m_editFoto[0]->text(), QString("cat_A_1.jpg"));
        form.m_editCodice->setText("K");
        click(&form, IDOK);
        EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    }
    // Both names are read back: sharing cat_A_1.jpg would tie the two categories to one file.
    EXPECT_EQ(rows("SELECT FILE_FOTO FROM CATEGORIA WHERE ID IN ('K', 'A/1') ORDER BY ID"),
              QStringList({"cat_A_1.jpg", "cat_K.jpg"}));
    EXPECT_TRUE(QFile::exists(m_foto + "/cat_K.jpg"));

    // Emptied (a folder chosen in the picker), the photo goes on update.
    {
        CDlgCategoria form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId("K");
        form.show();
        // An empty field is stored as NULL, not as an empty string; rows prints it as <null>.
        form.m_editFoto[0]->setText(QString());
        click(&form, IDOK);
    }
    EXPECT_EQ(rows("SELECT FILE_FOTO FROM CATEGORIA WHERE ID = 'K'"), QStringList({"<null>"}));
}

TEST_F(Classification, ParentsAndTheValuation) {
    tree();
    setting("default/famiglia/associacategoria", "1");
    setting("default/gruppo/associafamiglia", "1");
    CDlgFamiglia form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    type(form, "n1", "Nuova");
    // The field itself upper-cases: N1 is there right after the text is set, before any save.
    EXPECT_EQ(form.m_editCodice->text(), QString("N1"));
    // "..." with OK takes the chosen category, with Annulla keeps it; "X" empties it.
    whenShown<CDlgListaCategorie>([](CDlgListaCategorie* list) {
        selectRow(list->List(), "C2");
        click(list, IDOK);
    });
    form.m_btnParent->click();
    EXPECT_EQ(form.m_comboParent->currentText(), QString("C2 - Detersivi"));
    whenShown<CDlgListaCategorie>([](CDlgListaCategorie* list) {
        selectRow(list->List(), "C3");
        list->reject();
    });
    form.m_btnParent->click();
    EXPECT_EQ(form.m_comboParent->currentText(), QString("C2 - Detersivi"));
    // The refused value comes first because the accepted one closes the form. 100,01, with a
    // decimal comma, is just above the upper limit; 0 is the lower limit and is allowed. The other
    // limit, 100, is saved further down.
    const struct {
        const char* value;
        bool accepted;
    } valuations[] = {{"100,01", false}, {"0", true}};
    for (const auto& v : valuations) {
        m_boxes.Clear();
        form.m_editOmaggio->setText(v.value);
        click(&form, IDOK);
        EXPECT_EQ(form.isVisible(), !v.accepted) << v.value;
        if (!v.accepted) {
            EXPECT_TRUE(m_boxes.LastText().contains("valorizzazione omaggio"))
                << m_boxes.LastText().toStdString();
        }
    }
    EXPECT_EQ(rows("SELECT ID_CATEGORIA, PERC_COSTO_OMAGGIO FROM FAMIGLIA WHERE ID = 'N1'"),
              QStringList({"C2|0.00"}));

    CDlgFamiglia modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    modify.SetId("N1");
    modify.show();
    EXPECT_EQ(modify.m_comboParent->currentText(), QString("C2 - Detersivi"));
    // Empties the parent, so the family saved below has NULL as its category while the other
    // change is stored in the same save.
    modify.m_btnParentDel->click();
    modify.m_editOmaggio->setText("100");
    click(&modify, IDOK);
    EXPECT_FALSE(modify.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_CATEGORIA, PERC_COSTO_OMAGGIO FROM FAMIGLIA WHERE ID = 'N1'"),
              QStringList({"<null>|100.00"}));

    // A department chosen through its list, then none: stored NULL.
    setting("default/categoria/associareparto", "1");
    CDlgCategoria categoria(nullptr, &db());
    categoria.SetOperation(eOperationModify);
    categoria.SetId("C3");
    categoria.show();
    whenShown<CDlgListaReparto>([](CDlgListaReparto* list) {
        selectRow(list->List(), "R2");
        click(list, IDOK);
    });
    categoria.m_btnParent->click();
    EXPECT_TRUE(categoria.m_comboParent->currentText().startsWith("Casa"));
    click(&categoria, IDOK);
    EXPECT_EQ(rows("SELECT ID_REPARTO FROM CATEGORIA WHERE ID = 'C3'"), QStringList({"R2"}));
    // A fresh form on the same record: it loads R2 from the database, so clearing it tests the
    // step from a stored department back to NULL.
    CDlgCategoria again(nullptr, &db());
    again.SetOperation(eOperationModify);
    again.SetId("C3");
    again.show();
    again.m_btnParentDel->click();
    click(&again, IDOK);
    EXPECT_EQ(rows("SELECT ID_REPARTO FROM CATEGORIA WHERE ID = 'C3'"), QStringList({"<null>"}));
}

TEST_F(Classification, AnUpdateOfAVanishedRowSaysSo) {
    tree();
    CDlgGruppo form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId("G1");
    form.show();
    // Deleted behind the open form, so its update will match no row. That is no database error,
    // and the form has to notice it by itself.
    sql("DELETE FROM GRUPPO WHERE ID = 'G1'");
    form.m_editDescrizione->setText("Altro");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.Count(), 1);
    // The one row left is G2: the save must not bring G1 back as a new row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM GRUPPO"), QStringList({"1"}));
    m_boxes.Answer(IDYES);
    form.reject();
}

namespace classification_test {

// Adds discount bands to the fixture: three bands S1 to S3 and a category K'1 linked to S1, its
// default, and to S2. S3 stays unlinked, for the tests that add it.
class Bands : public Classification {
protected:
    void SetUp() override {
        Classification::SetUp();
        // With "2" the form shows the bands; a later test writes "1" and expects the group to be
        // hidden. Bands and category are inserted before the links that refer to them.
        setting("magazzino/fascesconto", "2");
        for (const char* s : {
                 "INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S1', 'Base', '5')",
                 "INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S2', 'Oro', '10')",
                 "INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S3', 'Platino', '15')",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('K''1', 'Pasta')",
                 "INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES ('K''1', "
                 "'S1', 1)",
                 "INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES ('K''1', "
                 "'S2', 0)",
             })
            sql(s);
    }
    // Opens K'1 for changing unless told otherwise. With eOperationNew the same id is the source
    // of a copy, with eOperationView it is read only.
    std::unique_ptr<CDlgCategoria> open(EDorvoWindowOperation operation = eOperationModify) {
        auto form = std::make_unique<CDlgCategoria>(nullptr, &db());
        form->SetOperation(operation);
        form->SetId("K'1");
        form->show();
        return form;
    }
    // Chooses the band `index` of the array (0: the empty entry) in the row's band cell.
    static void band(CDlgCategoria& form, int row, int index) {
        CDorvoListEditableCtrl& list = *form.m_listSconti;
        // The editor "Aggiungi" left open, else a new one.
        QWidget* editor = nullptr;
        // While an editor is open it is the one used and row is ignored, so callers must pass the
        // row that is really being edited. Hidden editors left in the viewport are skipped.
        for (QComboBox* open : list.viewport()->findChildren<QComboBox*>())
            if (open->isVisible())
                editor = open;
        if (!editor)
            editor = list.EditLabel(row, 1);
        auto* combo = dynamic_cast<CExtComboBox*>(editor);
        ASSERT_NE(combo, nullptr);
        combo->SetCurSel(index);
        // Closing the popup completes the choice as a user would. The events are then processed so
        // that the cells are up to date when the test reads them.
        combo->hidePopup();
        QApplication::processEvents();
    }
    // The stored links of K'1 as "band|default", ordered by band, read from the database and not
    // from the form.
    QStringList links() {
        return rows("SELECT ID_SCONTO, F_PREDEFINITO FROM CATEGORIA_SCONTO WHERE ID_CATEGORIA = 'K''1' "
                    "ORDER BY ID_SCONTO");
    }
    // Returns whether OK closed the form. After a refusal it dismisses the form, so what the
    // caller reads next is only what reached the database.
    bool save(CDlgCategoria& form) {
        click(&form, IDOK);
        const bool closed = !form.isVisible();
        if (!closed) {
            m_boxes.Answer(IDYES);
            form.reject();
        }
        return closed;
    }
};

} // namespace classification_test

TEST_F(Bands, LoadedAddedStruckAndChecked) {
    auto form = open();
    CDorvoListEditableCtrl& list = *form->m_listSconti;
    // Column 0 holds the band's code and is hidden, column 1 the band shown and edited, column 2
    // the default mark as "1" or "0".
    EXPECT_EQ(column(list, 0), QStringList({"S1", "S2"}));
    EXPECT_EQ(column(list, 2), QStringList({"1", "0"}));
    EXPECT_FALSE(list.GetColumnVisible(0));
    // Two defaults: refused, the second selected.
    list.SetItemText(1, 2, "1");
    EXPECT_FALSE(form->CheckFields());
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nSolo una fascia sconto può essere quella predefinita.\n"));
    EXPECT_TRUE(list.IsItemSelected(1));
    EXPECT_FALSE(list.IsItemSelected(0));
    // Struck out, the first no longer counts; with none left as default: refused.
    selectRow(list, "S1");
    form->m_btnElimina->click();
    EXPECT_TRUE(list.IsItemStrikeOut(0));
    // Striking a row out also takes its default mark away, which leaves S2 as the single default
    // and lets the next check pass.
    EXPECT_EQ(list.GetItemText(0, 2), QString("0"));
    EXPECT_TRUE(form->CheckFields());
    list.SetItemText(1, 2, "0");
    EXPECT_FALSE(form->CheckFields());
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nIndicare la fascia sconto predefinita.\n"));
    // The loaded S2 row given band S3 (the third of the array): S2's link goes, S3's comes.
    list.SetItemText(1, 2, "1");
    band(*form, 1, 3);
    EXPECT_EQ(list.GetItemText(1, 0), QString("S3"));
    // A new row struck out stores nothing.
    form->m_btnAggiungi->click();
    band(*form, 2, 2);
    // Only the new row matches S2 now, because the loaded S2 row has just been given S3.
    selectRow(list, "S2");
    form->m_btnElimina->click();
    EXPECT_TRUE(save(*form)) << m_boxes.LastText().toStdString();
    // S1 was struck out, the loaded S2 became S3 with the default mark, and the new S2 was struck
    // out before it was ever stored: one link remains.
    EXPECT_EQ(links(), QStringList({"S3|1"}));
}

TEST_F(Bands, FirstAddedIsDefaultAndTheSameBandTwiceIsOneLink) {
    sql("DELETE FROM CATEGORIA_SCONTO");
    auto form = open();
    CDorvoListEditableCtrl& list = *form->m_listSconti;
    form->m_btnAggiungi->click();
    // Entry 1 is S1. The next row is given S1 too, so the list holds the same band twice, marked 1
    // and 0.
    band(*form, 0, 1);
    // F2 is "Aggiungi".
    QTest::keyClick(form.get(), Qt::Key_F2);
    ASSERT_EQ(list.GetItemCount(), 2);
    band(*form, 1, 1);
    EXPECT_EQ(column(list, 2), QStringList({"1", "0"}));
    // An empty row is ignored.
    form->m_btnAggiungi->click();
    EXPECT_TRUE(save(*form)) << m_boxes.LastText().toStdString();
    // The two rows end as one link carrying the later row's mark: S1 with 1, then S1 with 0, is
    // stored as S1|0.
    EXPECT_EQ(links(), QStringList({"S1|0"}));
}

TEST_F(Bands, ManagingBandsAddsTheMissingOnesAtTheirSelectionPlace) {
    auto form = open();
    whenShown<CDlgListaSconti>([](CDlgListaSconti* list) {
        // Every band listed, not only the category's.
        list->m_comboCategoria->setCurrentIndex(0);
        // Called directly so that the list reloads for the entry just set, whether or not a change
        // made from code reaches the handler.
        list->OnSelchangeCategoria();
        auto* rows = dynamic_cast<CDorvoListCtrl*>(CDialogItem::Find(list, CDorvoListDialogCore::IDC_LIST));
        ASSERT_NE(rows, nullptr);
        rows->UnselectAllItems();
        for (int row = 0; row < rows->GetItemCount(); ++row)
            if (rows->GetItemText(row, 0) != "S1")
                rows->SelectItem(row, true);
        click(list, IDOK);
    });
    form->m_btnGestione->click();
    // Selected S2 (listed) and S3 (missing, second selected): S3 goes to row 1.
    EXPECT_EQ(column(*form->m_listSconti, 0), QStringList({"S1", "S3", "S2"}));
    // An added band doesn't become the default when the category already has one.
    EXPECT_EQ(form->m_listSconti->GetItemText(1, 2), QString("0"));
}

TEST_F(Bands, WithoutTheFlagOrInViewNothingChanges) {
    {
        auto form = open(eOperationView);
        EXPECT_FALSE(form->m_listSconti->CanEdit());
        EXPECT_FALSE(form->m_btnAggiungi->isEnabled());
        // A click on a disabled button does nothing; F2 is tried as well because the shortcut
        // doesn't pass through the button.
        form->m_btnAggiungi->click();
        QTest::keyClick(form.get(), Qt::Key_F2);
        EXPECT_EQ(form->m_listSconti->GetItemCount(), 2);
    }
    setting("magazzino/fascesconto", "1");
    auto form = open();
    EXPECT_FALSE(form->m_groupSconti->isVisible());
    form->m_editDescrizione->setText("Pasta fresca");
    // Saving with the group hidden must leave the stored links alone, not take the missing section
    // for an empty list and delete them.
    EXPECT_TRUE(save(*form)) << m_boxes.LastText().toStdString();
    EXPECT_EQ(links(), QStringList({"S1|1", "S2|0"}));
}

TEST_F(Bands, AFailingLinkWriteRollsTheCategoryBack) {
    auto form = open();
    form->m_editDescrizione->setText("Cambiata");
    form->m_btnAggiungi->click();
    // The Aggiungi click left the editor of the new third row open; entry 3 is S3, which is
    // deleted only after it was chosen.
    band(*form, 2, 3);
    // The band vanishes meanwhile: its link cannot be written.
    sql("DELETE FROM SCONTO WHERE ID = 'S3'");
    EXPECT_FALSE(save(*form));
    // The new description must be gone too: category and links are written as one unit, so a
    // failed link undoes the change to the category.
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM CATEGORIA WHERE ID = 'K''1'"), QStringList({"Pasta"}));
    EXPECT_EQ(links(), QStringList({"S1|1", "S2|0"}));
}

TEST_F(Classification, NewAndModifyRefreshTheirRowOnly) {
    tree();
    CDlgListaGruppo list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    whenShown<CDlgGruppo>([this](CDlgGruppo* form) {
        type(*form, "g'3", "Ziti");
        click(form, IDOK);
        // If the save is refused, the form is closed anyway; otherwise it would stay modal and the
        // click that opened it would never return.
        if (form->isVisible())
            form->reject();
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    // The new group first, selected, its code upper-cased as typed into the form.
    EXPECT_EQ(column(list.List(), 0), QStringList({"G'3", "G1", "G2"}));
    EXPECT_TRUE(list.List().IsItemSelected(0));
    whenShown<CDlgGruppo>([](CDlgGruppo* form) {
        EXPECT_TRUE(form->m_editCodice->isReadOnly());
        form->m_editDescrizione->setText("Ziti lunghi");
        click(form, IDOK);
        if (form->isVisible())
            form->reject();
    });
    // Acts on the row the insertion left selected. The row keeps its place when its description
    // changes, and the other two are untouched.
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(column(list.List(), 1), QStringList({"Ziti lunghi", "Penne", "Spaghetti"}));
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM GRUPPO WHERE ID = 'G''3'"), QStringList({"Ziti lunghi"}));
}

TEST_F(Bands, ACopyUnderANewCodeLinksTheSameBands) {
    auto form = open(eOperationNew);
    EXPECT_FALSE(form->m_editCodice->isReadOnly());
    EXPECT_EQ(column(*form->m_listSconti, 0), QStringList({"S1", "S2"}));
    // Under the source's code it is refused.
    click(form.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nIl codice K'1 è già presente."));
    form->m_editCodice->setText("K2");
    EXPECT_TRUE(save(*form)) << m_boxes.LastText().toStdString();
    EXPECT_EQ(
        rows("SELECT ID_SCONTO, F_PREDEFINITO FROM CATEGORIA_SCONTO WHERE ID_CATEGORIA = 'K2' ORDER BY 1"),
        QStringList({"S1|1", "S2|0"}));
    // The source keeps its own links: the copy adds rows for K2 and moves none.
    EXPECT_EQ(links(), QStringList({"S1|1", "S2|0"}));
}
