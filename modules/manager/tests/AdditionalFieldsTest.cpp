// The tables' additional fields: the tabs and lists of "Personalizzazione campi tabelle", the edit
// dialog's refusals and writes, the windows that show the labels after a save, and the
// definitions a new database carries (which change no window until the owner names a field).
#include "controls/CDorvoListCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "manager/tables/CDlgAggiornaParametriTabelle.h"
#include "manager/tables/CDlgChildAggiornaParametri.h"
#include "manager/tables/CDlgConfigurazione.h"
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/views/CViewRicercaAzienda.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "data/testing/TableFixture.h"
#include "warehouse/articles/CChildInfoaggArticolo.h"
#include "warehouse/documents/CChildDocumentoAdditionalInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace additional_fields_test {

class AdditionalFields : public TableFixture {
protected:
    void SetUp() override { reloadMap(); }
    void TearDown() override {
        m_host.reset();
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
    }
    void reloadMap() { CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db()); }
    void define(const QString& key, const QString& value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {key, value});
    }
    QString valore(const QString& key) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?");
        q.addBindValue(key);
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toString() : QStringLiteral("<absent>");
    }
    // Only the definitions of the edge table.
    void edgeTable() {
        sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'tabella/'");
        define("tabella/articolo/infonum1", "l=Lotto minimo|m=1|t=2");
        define("tabella/articolo/infostr1", "m=0|t=0");
        define("tabella/azienda/info1", "l=Colore|x=9|m=0|t=0");
        define("tabella/documento/note", "l=Annotazioni|m=0|t=0");
        reloadMap();
    }
    static QStringList rows(const CDorvoListCtrl* list) {
        QStringList out;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list->GetItemText(row, c);
            out << cells.join('|');
        }
        return out;
    }
    // The edit dialog on one definition, shown (not modal).
    std::unique_ptr<CDlgConfigurazione> edit(const QString& table, const QString& field) {
        auto dlg = std::make_unique<CDlgConfigurazione>(nullptr, &db());
        CConfigAdministrator::CAdditionalParam p;
        p.m_strTable = table;
        p.m_strName = field;
        dlg->SetField(p);
        dlg->show();
        return dlg;
    }
    // Every caption of the window's labels and buttons, with "(nascosto)" for one hidden.
    static QStringList captions(QWidget* window) {
        QStringList out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else
                continue;
            out << text + (w->isHidden() ? QStringLiteral(" (nascosto)") : QString());
        }
        return out;
    }
    // The captions of the partner, article and document pages and of the partner search.
    QStringList windowsCaptions() {
        m_host = std::make_unique<QWidget>();
        m_host->setLayout(new QVBoxLayout);
        QStringList out;
        auto* partner = new CChildAziendaAdditionalInfo2(m_host.get(), &db());
        partner->SetIdAzienda(0);
        partner->Create(0, m_host.get());
        out << QStringLiteral("-- soggetto") << captions(partner);
        auto* article = new CChildInfoaggArticolo(m_host.get(), &db());
        out << QStringLiteral("-- articolo") << captions(article);
        auto* document = new CChildDocumentoAdditionalInfo(m_host.get(), &db());
        out << QStringLiteral("-- documento") << captions(document);
        CViewRicercaAzienda search;
        out << QStringLiteral("-- ricerca") << captions(&search);
        return out;
    }

    CMessageBoxResponder m_boxes;
    std::unique_ptr<QWidget> m_host;
};

// One tab per table in key order with upper-case captions; "note" is listed nowhere; a value
// without a label piece shows an empty label, an extra piece is ignored.
TEST_F(AdditionalFields, TabsFollowTheKeysAndListOnlyTheInfoFields) {
    edgeTable();
    CDlgAggiornaParametriTabelle dlg(nullptr, &db());
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Personalizzazione campi tabelle");
    ASSERT_EQ(dlg.m_tabCtrl->GetItemCount(), 2);
    QStringList titles;
    for (int i = 0; i < 2; ++i) {
        QString title;
        dlg.m_tabCtrl->GetPageTitle(i, title);
        titles << title;
    }
    EXPECT_EQ(titles, QStringList({"ARTICOLO", "AZIENDA"}));
    ASSERT_EQ(dlg.m_pages.size(), 2);
    EXPECT_EQ(rows(dlg.m_pages[0]->m_List),
              QStringList({"infonum1|Lotto minimo|Si|Intero", "infostr1||No|Stringa"}));
    EXPECT_EQ(rows(dlg.m_pages[1]->m_List), QStringList({"info1|Colore|No|Stringa"}));
    QStringList headers;
    for (int c = 0; c < dlg.m_pages[0]->m_List->GetColumnCount(); ++c) {
        CDorvoListColumnInfo info;
        dlg.m_pages[0]->m_List->GetColumn(c, info);
        headers << QStringLiteral("%1 %2").arg(info.m_title).arg(info.fmt & LVCFMT_JUSTIFYMASK);
    }
    EXPECT_EQ(headers, QStringList({QStringLiteral("Campo %1").arg(LVCFMT_LEFT),
                                    QStringLiteral("Etichetta %1").arg(LVCFMT_LEFT),
                                    QStringLiteral("Obbligatorio %1").arg(LVCFMT_CENTER),
                                    QStringLiteral("Tipo %1").arg(LVCFMT_CENTER)}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    dlg.OnOK();
    EXPECT_FALSE(dlg.isVisible());
}

// The edit dialog's refusals leave the row as it was and the dialog open; a save writes the
// three pieces only and the map follows at once.
TEST_F(AdditionalFields, TheEditDialogRefusesAndWrites) {
    edgeTable();
    const struct {
        const char* name;
        const char* table;
        const char* field;
        std::function<void(CDlgConfigurazione&)> change;
        const char* message; // empty: saved
        const char* valore;  // what the row holds afterwards
    } cases[] = {
        {"missing label", "articolo", "infostr1", [](CDlgConfigurazione&) {},
         "ATTENZIONE!\n\nL'etichetta del campo non può essere vuota", "m=0|t=0"},
        {"label with |", "articolo", "infostr1",
         [](CDlgConfigurazione& d) { d.m_editEtichetta->setText("Peso|netto"); },
         "L'etichetta non può contenere il carattere '|'.", "m=0|t=0"},
        {"row deleted meanwhile", "articolo", "infonum1",
         [this](CDlgConfigurazione& d) {
             sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'tabella/articolo/infonum1'");
             d.m_editEtichetta->setText("Scorta");
         },
         "ATTENZIONE!\n\nChiave non presente nella configurazione.", "<absent>"},
        {"extra piece dropped", "azienda", "info1",
         [](CDlgConfigurazione& d) { d.m_checkObbligatorio->setChecked(true); }, "", "l=Colore|m=1|t=0"},
        {"new label", "articolo", "infostr1",
         [](CDlgConfigurazione& d) { d.m_editEtichetta->setText("Materiale"); }, "", "l=Materiale|m=0|t=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        auto dlg = edit(c.table, c.field);
        EXPECT_EQ(dlg->windowTitle(), "Modifica Configurazione campi aggiuntivi");
        EXPECT_EQ(dlg->m_editTabella->text(), QString::fromUtf8(c.table));
        EXPECT_EQ(dlg->m_editCampo->text(), QString::fromUtf8(c.field));
        EXPECT_TRUE(dlg->m_editTabella->isReadOnly());
        EXPECT_EQ(dlg->m_editEtichetta->maxLength(), 100);
        c.change(*dlg);
        dlg->OnOK();
        const QString key = QStringLiteral("tabella/%1/%2").arg(c.table, c.field);
        EXPECT_EQ(valore(key), QString::fromUtf8(c.valore));
        if (*c.message) {
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message));
        } else {
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
            EXPECT_EQ(CApplicationAdministrator::GetInstance()->GetConfig()->GetParam(key), QString::fromUtf8(c.valore));
        }
    }
    // The extra piece showed its label and flag when loaded.
    auto again = edit("azienda", "info1");
    EXPECT_EQ(again->m_editEtichetta->text(), "Colore");
    EXPECT_TRUE(again->m_checkObbligatorio->isChecked());
}

// The page: the edit button without a selection asks for one; a double click opens the edit
// dialog modally, and its OK rewrites the row's cells and selects it.
TEST_F(AdditionalFields, ThePageEditsTheSelectedRow) {
    edgeTable();
    CDlgAggiornaParametriTabelle dlg(nullptr, &db());
    dlg.show();
    CDlgChildAggiornaParametri* page = dlg.m_pages.value(0);
    ASSERT_NE(page, nullptr);
    page->m_btnModifica->click();
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare prima un elemento dalla lista");
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));

    m_boxes.Clear();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* edit = qobject_cast<CDlgConfigurazione*>(QApplication::activeModalWidget());
        if (!edit)
            return;
        shown = edit->m_editCampo->text() + "|" + edit->m_editEtichetta->text();
        edit->m_editEtichetta->setText("Materiale");
        edit->m_checkObbligatorio->setChecked(true);
        edit->OnOK();
    });
    page->m_List->SelectItem(1, true);
    page->OnListDblClick(page->m_List, 1, 0);
    EXPECT_EQ(shown, "infostr1|");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows(page->m_List), QStringList({"infonum1|Lotto minimo|Si|Intero", "infostr1|Materiale|Si|Stringa"}));
    EXPECT_TRUE(page->m_List->IsItemSelected(1));
    EXPECT_EQ(valore("tabella/articolo/infostr1"), "l=Materiale|m=1|t=0");
}

// After a save the partner's additional page and the partner search show the new label.
TEST_F(AdditionalFields, ASavedLabelReachesThePartnerWindows) {
    auto dlg = edit("azienda", "info1");
    dlg->m_editEtichetta->setText("Codice cliente");
    dlg->OnOK();
    ASSERT_FALSE(dlg->isVisible()) << m_boxes.LastText().toStdString();
    m_host = std::make_unique<QWidget>();
    m_host->setLayout(new QVBoxLayout);
    auto* partner = new CChildAziendaAdditionalInfo2(m_host.get(), &db());
    partner->SetIdAzienda(0);
    partner->Create(0, m_host.get());
    EXPECT_EQ(partner->m_lblInfo[0]->text(), "Codice cliente");
    EXPECT_EQ(partner->m_lblInfo[1]->text(), "Info 2");
    CViewRicercaAzienda search;
    auto* label = qobject_cast<QLabel*>(CDialogItem::Find(&search, 225));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Codice cliente");
}

// A new database defines every field of the table without a label, with its type; the windows
// show the same captions as with no definition at all.
TEST_F(AdditionalFields, TheNewDatabaseDefinitionsChangeNoWindow) {
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT CHIAVE, VALORE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'tabella/' ORDER BY CHIAVE"));
    QStringList seeded;
    while (q.next())
        seeded << q.value(0).toString() + "=" + q.value(1).toString();
    QStringList expected;
    const auto add = [&expected](const QString& table, const QString& prefix, int from, int to, int type) {
        for (int i = from; i <= to; ++i)
            expected << QStringLiteral("tabella/%1/%2%3=l=|m=0|t=%4").arg(table, prefix).arg(i).arg(type);
    };
    add("articolo", "infonum", 1, 5, 2);
    add("articolo", "infostr", 1, 5, 0);
    add("azienda", "info", 1, 6, 0);
    add("azienda", "infosino", 1, 5, 1);
    add("collaboratore", "infostr", 1, 2, 0);
    add("documento", "infostr", 1, 6, 0);
    add("giornalecassa", "infostr", 1, 4, 0);
    expected.sort();
    EXPECT_EQ(seeded, expected);

    const QStringList withSeed = windowsCaptions();
    EXPECT_TRUE(withSeed.contains("Info 1")) << withSeed.join(" / ").toStdString();
    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'tabella/'");
    reloadMap();
    EXPECT_EQ(windowsCaptions(), withSeed);

    // The dialog lists them all, empty labels and their types.
    define("tabella/azienda/infosino1", "l=|m=0|t=1");
    reloadMap();
    CDlgAggiornaParametriTabelle dlg(nullptr, &db());
    dlg.show();
    ASSERT_EQ(dlg.m_pages.size(), 1);
    EXPECT_EQ(rows(dlg.m_pages[0]->m_List), QStringList({"infosino1||No|Si/No"}));
}

} // namespace additional_fields_test
