// The site editor and the site list as the user reaches them, on a photo folder of the test's
// own named by "Foto Dir": a new site's defaults, the checks in order, references left unset,
// each "..." with OK and Annulla, the photo picked, viewed, filed, replaced, cleared and kept
// when the save is taken back, the view mode, and the delete of a site with and without
// planned positions.
#include "StreetFixture.h"

#include "advertising/sites/CDlgImpianto.h"
#include "advertising/sites/CDlgListaImpianto.h"
#include "advertising/tables/CDlgListaStatoImpianto.h"
#include "advertising/zones/CDlgListaZone.h"
#include "controls/CDlgZoomFoto.h"
#include "controls/CExtComboBox.h"
#include "dblib/CProcedureId.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CApplicationSettings.h"
#include "platform/CClock.h"
#include "platform/CDataFolder.h"
#include "platform/CIni.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace sites_test {

using F = CDlgImpianto;

class Sites : public StreetFixture {
protected:
    void SetUp() override {
        StreetFixture::SetUp();
        ASSERT_TRUE(m_home.isValid());
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        QDir().mkpath(foto());
        QDir().mkpath(m_home.path() + "/scelte");
        CIni ini(CDataFolder::IniFile());
        ASSERT_TRUE(ini.WriteSection("Prova", {{"Modo", "embedded"}, {"Foto Dir", foto()}}));
        CApplicationSettings::SetConfiguration("Prova");
        for (const char* s : {
                 "INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE, F_DISPONIBILE) VALUES (3, 'LIBERO', 1)",
                 "INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE, F_DISPONIBILE) VALUES (4, 'GUASTO', 0)",
                 "INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (4, '6X3', 1)",
                 "INSERT INTO CATEGORIA_IMPIANTO (ID, DESCRIZIONE) VALUES (5, 'STRADALE')",
                 "INSERT INTO CIRCUITO_IMPIANTO (ID, DESCRIZIONE) VALUES (6, 'CITTA')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'AFFISSIONI SRL', 1)",
             })
            sql(s);
    }
    void TearDown() override {
        CApplicationSettings::SetConfiguration(QString());
        qunsetenv("CORVABIZ_HOME");
        StreetFixture::TearDown();
    }
    QString foto() const { return m_home.path() + "/foto"; }
    QStringList files() const { return QDir(foto()).entryList(QDir::Files, QDir::Name); }
    QString picture(const QString& name) const {
        const QString path = m_home.path() + "/scelte/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPEG");
        return path;
    }
    // A complete site by statement, with a filed photo.
    void site(long id, const char* photo) {
        db().ExecuteSQL("INSERT INTO IMPIANTO (ID, DESCRIZIONE_SINTETICA, CIMASA, INPE, FOTO, ID_STATO_IMPIANTO, "
                        "ID_MEZZO_PUBBLICITARIO, ID_COMUNE, VIA) VALUES (?, 'PIAZZA', 'C1', 'I1', ?, 3, 4, 7, "
                        "'Piazza Garibaldi')",
                        {qlonglong(id), QString::fromLatin1(photo)});
        QFile f(foto() + "/" + photo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<F> form(EDorvoWindowOperation operation, long id = -1) {
        auto f = std::make_unique<F>(nullptr, &db());
        f->SetOperation(operation);
        f->SetId(id);
        f->show();
        f->activateWindow();
        return f;
    }
    static void pickPicture(const QString& path) {
        whenShown<CDlgSelezionaImmagine>([path](CDlgSelezionaImmagine* dlg) {
            dlg->SetPath(path);
            dlg->done(IDOK);
        });
    }
    // Runs `act` on the photo zoom that shows next (a window without a meta-object of its own).
    static void whenZoomShown(std::function<void(CDlgZoomFoto*)> act) {
        QWidget* before = QApplication::activeModalWidget();
        auto* timer = new QTimer(qApp);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act, before] {
            auto* zoom = dynamic_cast<CDlgZoomFoto*>(QApplication::activeModalWidget());
            if (zoom && zoom != before) {
                timer->stop();
                timer->deleteLater();
                act(zoom);
            }
        });
        timer->start();
    }
    // What "V" shows: the zoom's file, empty when no zoom opened.
    QString viewed(F* f) {
        QString shown;
        whenZoomShown([&shown](CDlgZoomFoto* zoom) {
            shown = zoom->m_strPathFoto;
            EXPECT_EQ(zoom->m_sizeThumbnail, QSize(800, 600));
            zoom->done(IDOK);
        });
        f->BottoneFotoView()->click();
        return shown;
    }
    static void choose(CExtComboBox* combo, const char* text) {
        const int i = combo->FindStringExact(-1, QString::fromUtf8(text));
        ASSERT_GE(i, 0) << text;
        combo->SetCurSel(i);
        emit combo->activated(i);
    }
    static void setTown(F* f, long town) {
        f->Indirizzo()->SetZonaPostaleId(town);
        f->Indirizzo()->Load();
    }

    QTemporaryDir m_home;
};

// A new site: today's installation date, no removal date, the five null entries, no address,
// the mandatory choices coloured as such; then the checks in order; what is left unset is stored NULL.
TEST_F(Sites, NewSiteDefaultsChecksAndNullReferences) {
    CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    auto f = form(eOperationInsert);
    CClock::Reset();
    EXPECT_EQ(f->windowTitle(), QString("Inserisci impianto"));
    EXPECT_FALSE(f->CheckRimozione()->isChecked());
    EXPECT_EQ(f->ComboStato()->currentText(), QString("*** Nessuno stato selezionato ***"));
    EXPECT_EQ(f->ComboMezzo()->currentText(), QString("*** Nessun mezzo selezionato ***"));
    EXPECT_EQ(f->ComboCircuito()->currentText(), QString("*** Nessun circuito selezionato ***"));
    EXPECT_EQ(f->ComboCategoria()->currentText(), QString("*** Nessuna categoria selezionata ***"));
    EXPECT_EQ(f->ComboZona()->currentText(), QString("*** Nessuna zona selezionata ***"));
    EXPECT_EQ(f->Indirizzo()->GetZonaPostaleId(), -1);
    // the drop-down lists are drawn with the button colour: the mandatory ones take the
    // mandatory choice's, the optional ones the optional choice's
    for (QComboBox* c : {static_cast<QComboBox*>(f->ComboStato()), static_cast<QComboBox*>(f->ComboMezzo())})
        EXPECT_EQ(c->palette().color(QPalette::Button), QColor(235, 231, 254))
            << c->currentText().toStdString();
    EXPECT_EQ(f->ComboCategoria()->palette().color(QPalette::Button), QColor(230, 247, 179));

    const struct {
        std::function<void()> fill;
        const char* message;
        QWidget* focus;
    } steps[] = {
        {[] {}, "ATTENZIONE!\n\nSpecificare la descrizione sintetica dell'impianto", f->EditDescrizione()},
        {[&] { typeInto(f->EditDescrizione(), "piazza"); }, "ATTENZIONE!\n\nImpostare lo stato dell'impianto",
         f->ComboStato()},
        {[&] { choose(f->ComboStato(), "LIBERO"); }, "ATTENZIONE!\n\nImpostare il mezzo pubblicitario dell'impianto",
         f->ComboMezzo()},
        {[&] { choose(f->ComboMezzo(), "6X3"); }, "ATTENZIONE!\n\nImpostare il comune dell'impianto", nullptr},
    };
    for (const auto& step : steps) {
        step.fill();
        click(f.get(), IDOK);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(step.message));
        EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        if (step.focus) {
            EXPECT_EQ(f->focusWidget(), step.focus) << step.message;
        }
        f->ComboStato()->hidePopup();
        f->ComboMezzo()->hidePopup();
        EXPECT_TRUE(f->isVisible());
    }
    setTown(f.get(), 7);
    click(f.get(), IDOK);
    EXPECT_EQ(f->result(), IDOK);
    EXPECT_EQ(rows(QStringLiteral("SELECT DESCRIZIONE_SINTETICA, ID_STATO_IMPIANTO, ID_MEZZO_PUBBLICITARIO, ID_COMUNE, "
                                  "ID_CATEGORIA_IMPIANTO, ID_CIRCUITO_IMPIANTO, ID_ZONA, ID_CONCESSIONARIO, "
                                  "ID_PROPRIETARIO, DATA_RIMOZIONE, CAST(DATA_INSTALLAZIONE AS DATE) FROM IMPIANTO "
                                  "WHERE ID = %1")
                       .arg(f->GetId())),
              QStringList{"PIAZZA|3|4|7|<null>|<null>|<null>|<null>|<null>|<null>|2026-06-15"});
}

// Each "...": OK takes the list's choice, Annulla keeps what the combo had; the partners'
// "..." and "X".
TEST_F(Sites, ListButtonsAndPartners) {
    site(30, "imp_000030.jpg");
    auto f = form(eOperationModify, 30);
    EXPECT_EQ(f->ComboStato()->currentText(), QString("LIBERO"));
    chooseWhenShown<CDlgListaStatoImpianto>("GUASTO");
    click(f.get(), F::IDC_IMPIANTO_STATO_SEL);
    EXPECT_EQ(f->ComboStato()->currentText(), QString("GUASTO"));
    chooseWhenShown<CDlgListaStatoImpianto>(nullptr);
    click(f.get(), F::IDC_IMPIANTO_STATO_SEL);
    EXPECT_EQ(f->ComboStato()->currentText(), QString("GUASTO"));
    chooseWhenShown<CDlgListaZone>("NORD");
    click(f.get(), F::IDC_IMPIANTO_ZONA_SEL);
    EXPECT_EQ(f->ComboZona()->currentText(), QString("NORD"));
    chooseWhenShown<CDlgListaZone>(nullptr);
    click(f.get(), F::IDC_IMPIANTO_ZONA_SEL);
    EXPECT_EQ(f->ComboZona()->currentText(), QString("NORD"));

    whenShown<CDlgSelezioneAzienda>([](CDlgSelezioneAzienda* dlg) {
        CAziendeTreeCtrl* tree = dlg->GetTree();
        QTreeWidgetItem* letter = tree->topLevelItem(0)->child('A' - 'A' + 1);
        tree->setCurrentItem(letter);
        for (int i = 0; i < letter->childCount(); ++i)
            if (tree->GetItemId(letter->child(i)) == DWORD(6))
                tree->setCurrentItem(letter->child(i));
        dlg->OnOK();
        mustBeClosed(dlg);
    });
    click(f.get(), F::IDC_IMPIANTO_CONCESSIONARIO_SEL);
    EXPECT_EQ(f->EditConcessionario()->text(), QString("AFFISSIONI SRL"));
    click(f.get(), IDOK);
    ASSERT_EQ(f->result(), IDOK);
    EXPECT_EQ(rows("SELECT ID_STATO_IMPIANTO, ID_ZONA, ID_CONCESSIONARIO FROM IMPIANTO WHERE ID = 30"),
              QStringList{"4|2|6"});

    auto again = form(eOperationModify, 30);
    EXPECT_EQ(again->EditConcessionario()->text(), QString("AFFISSIONI SRL"));
    click(again.get(), F::IDC_IMPIANTO_CONCESSIONARIO_CANC);
    EXPECT_TRUE(again->EditConcessionario()->text().isEmpty());
    click(again.get(), IDOK);
    EXPECT_EQ(rows("SELECT ID_CONCESSIONARIO FROM IMPIANTO WHERE ID = 30"), QStringList{"<null>"});
}

// The photo: viewed as picked before the save, filed under the site's name ("-1" when that
// is taken) and viewed from the folder after it; cleared, its file goes once the site is
// stored; a save taken back keeps the old photo and leaves no copy.
TEST_F(Sites, PhotoPickedFiledViewedAndReplaced) {
    auto f = form(eOperationInsert);
    typeInto(f->EditDescrizione(), "PIAZZA");
    choose(f->ComboStato(), "LIBERO");
    choose(f->ComboMezzo(), "6X3");
    setTown(f.get(), 7);
    const QString picked = picture("scelta.jpg");
    pickPicture(picked);
    click(f.get(), F::IDC_IMPIANTO_FOTO_SEL);
    EXPECT_EQ(f->EditFoto()->text(), picked);
    EXPECT_EQ(viewed(f.get()), picked);
    // The name this site's photo takes is there already: "-1".
    CProcedureId next(&db());
    next.Open("GET_ID_ZONA");
    const long id = next.m_ID + 1;
    next.Close();
    const QString name = QString::asprintf("imp_%06ld", id);
    QFile(picked).copy(foto() + "/" + name + ".jpg");
    click(f.get(), IDOK);
    ASSERT_EQ(f->result(), IDOK);
    ASSERT_EQ(f->GetId(), id);
    EXPECT_EQ(f->Impianto().Get_FOTO(), name + "-1.jpg");
    EXPECT_EQ(rows(QStringLiteral("SELECT FOTO FROM IMPIANTO WHERE ID = %1").arg(id)), QStringList{name + "-1.jpg"});

    // Viewed from the folder; a stored name never leads out of it.
    auto g = form(eOperationModify, id);
    EXPECT_EQ(viewed(g.get()), foto() + "/" + name + "-1.jpg");

    // Cleared: the file goes with the commit.
    click(g.get(), F::IDC_IMPIANTO_FOTO_CANC);
    click(g.get(), IDOK);
    ASSERT_EQ(g->result(), IDOK);
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(FOTO, '') FROM IMPIANTO WHERE ID = %1").arg(id)), QStringList{""});
    EXPECT_EQ(files(), QStringList{name + ".jpg"});

    // A commit refused after the row was written keeps the old photo, and no new copy.
    sql(QStringLiteral("UPDATE IMPIANTO SET FOTO = '%1.jpg' WHERE ID = %2").arg(name).arg(id));
    sql("CREATE EXCEPTION E_PROVA_COMMIT 'Commit rifiutato'");
    sql("CREATE TRIGGER T_PROVA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
        "IF (EXISTS (SELECT 1 FROM IMPIANTO WHERE CIMASA = 'RIFIUTA')) THEN EXCEPTION E_PROVA_COMMIT; END");
    auto h = form(eOperationModify, id);
    const QString nuova = picture("nuova.png");
    pickPicture(nuova);
    click(h.get(), F::IDC_IMPIANTO_FOTO_SEL);
    typeInto(h->EditCimasa(), "RIFIUTA");
    click(h.get(), IDOK);
    EXPECT_TRUE(h->isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("Commit rifiutato")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(files(), QStringList{name + ".jpg"});
    EXPECT_EQ(h->Impianto().Get_FOTO(), nuova);
    EXPECT_EQ(rows(QStringLiteral("SELECT FOTO FROM IMPIANTO WHERE ID = %1").arg(id)), QStringList{name + ".jpg"});
    // The refused commit left nothing behind: the same form saves once the cause is gone, and
    // the old photo goes only then.
    typeInto(h->EditCimasa(), "C2");
    click(h.get(), IDOK);
    ASSERT_EQ(h->result(), IDOK) << m_boxes.LastText().toStdString();
    const QStringList stored = rows(QStringLiteral("SELECT FOTO FROM IMPIANTO WHERE ID = %1 AND CIMASA = 'C2'").arg(id));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_NE(stored.first(), name + ".jpg");
    EXPECT_EQ(files(), QStringList{stored.first()});
}

// View mode: fields read-only, buttons off, but "V" shows the photo.
TEST_F(Sites, ViewModeShowsOnlyThePhoto) {
    site(31, "imp_000031.jpg");
    auto f = form(eOperationView, 31);
    EXPECT_EQ(f->windowTitle(), QString("Visualizza impianto"));
    EXPECT_TRUE(f->EditDescrizione()->isReadOnly());
    for (int button : {F::IDC_IMPIANTO_STATO_SEL, F::IDC_IMPIANTO_FOTO_SEL, F::IDC_IMPIANTO_FOTO_CANC,
                       F::IDC_IMPIANTO_CONCESSIONARIO_SEL, F::IDC_IMPIANTO_ZONA_SEL})
        EXPECT_FALSE(CDialogItem::Find(f.get(), button)->isEnabled()) << button;
    EXPECT_FALSE(f->ComboStato()->isEnabled());
    EXPECT_TRUE(f->BottoneFotoView()->isEnabled());
    EXPECT_EQ(viewed(f.get()), foto() + "/imp_000031.jpg");
}

// A site placed on the planning is refused (its positions would go while the bookings count
// them); one without positions is deleted and its photo stays.
TEST_F(Sites, ListDeleteRefusedWithPlannedPositions) {
    site(40, "imp_000040.jpg");
    site(41, "imp_000041.jpg");
    sql("INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, F_STATO) "
        "VALUES (1, 40, DATE '2026-06-15', 1)");
    sql("INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, F_STATO) "
        "VALUES (2, 40, DATE '2026-06-29', 2)");
    CDlgListaImpianto list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    list.List().EnsureAllRows();
    EXPECT_EQ(list.windowTitle(), QString("Gestione impianti"));
    ASSERT_EQ(list.List().GetItemCount(), 2);
    EXPECT_EQ(list.List().GetItemText(0, CDlgListaImpianto::COL_CIMASA), QString("C1"));
    for (long id : {40L, 41L}) {
        list.List().UnselectAllItems();
        for (int r = 0; r < list.List().GetItemCount(); ++r)
            if (long(list.List().GetItemData(r, 0)) == id)
                list.List().SelectItem(r, true);
        m_boxes.Answer(IDYES);
        click(&list, CDorvoListDialogCore::IDC_DELETE);
    }
    EXPECT_EQ(m_boxes.Requests().at(1).text,
              QString("ATTENZIONE!\n\nImpossibile eliminare l'impianto: è pianificato in 2 posizioni: impostare uno "
                      "stato non disponibile."));
    EXPECT_EQ(rows("SELECT ID FROM IMPIANTO"), QStringList{"40"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO"), 2);
    EXPECT_EQ(files(), QStringList({"imp_000040.jpg", "imp_000041.jpg"}));
    EXPECT_EQ(list.List().GetItemCount(), 1);
}

} // namespace sites_test
