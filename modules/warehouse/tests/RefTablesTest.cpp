// The reference tables driven through their lists and forms as a user does, over a private
// database: one table of members for what every table shares, then what each one adds.
#include "warehouse/tables/CDlgListaAspettoBeni.h"
#include "warehouse/tables/CDlgListaCausaleTrasporto.h"
#include "warehouse/tables/CDlgListaColori.h"
#include "warehouse/tables/CDlgListaImballi.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaMezzoTrasporto.h"
#include "warehouse/tables/CDlgListaPortoMerci.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"
#include "warehouse/tables/CDlgListaTessuti.h"
#include "warehouse/tables/CDlgListaTrasporto.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"
#include "warehouse/tables/CDlgListaVettore.h"
#include "warehouse/tables/CDlgStatoOrdine.h"

#include "RefTableFixture.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "platform/testing/HangLimit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

struct Member {
    const char* name;
    std::function<CDlgListaTabella*(CDatabase*)> make;
};

template <class T> Member Make(const char* name) {
    return {name, [](CDatabase* db) -> CDlgListaTabella* { return new T(nullptr, db); }};
}

std::vector<Member> Members() {
    return {Make<CDlgListaIva>("Iva"),
            Make<CDlgListaAspettoBeni>("AspettoBeni"),
            Make<CDlgListaCausaleTrasporto>("CausaleTrasporto"),
            Make<CDlgListaImballi>("Imballi"),
            Make<CDlgListaMezzoTrasporto>("MezzoTrasporto"),
            Make<CDlgListaPortoMerci>("PortoMerci"),
            Make<CDlgListaStatoOrdine>("StatoOrdine"),
            Make<CDlgListaTrasporto>("Trasporto"),
            Make<CDlgListaUnitaMisura>("UnitaMisura"),
            Make<CDlgListaVettore>("Vettore"),
            Make<CDlgListaColori>("Colori"),
            Make<CDlgListaStagioni>("Stagioni"),
            Make<CDlgListaTessuti>("Tessuti")};
}

} // namespace

class RefTables : public RefTableFixture {
protected:
    std::unique_ptr<CDlgListaTabella> open(const Member& m) {
        std::unique_ptr<CDlgListaTabella> list(m.make(&db()));
        list->SetOperation(eOperationList);
        list->show();
        return list;
    }
    // The list column that shows the description.
    static int textColumn(const SRefTable& t) {
        for (int c = 0; c < t.columns.size(); ++c)
            if (t.columns.at(c).source == t.DescriptionColumn())
                return c;
        return -1;
    }
    static int rowOf(CDlgListaTabella* list, const QString& text) {
        const int c = textColumn(list->Table());
        for (int row = 0; row < list->List().GetItemCount(); ++row)
            if (list->List().GetItemText(row, c) == text)
                return row;
        return -1;
    }
    static void selectOnly(CDlgListaTabella* list, int row) {
        list->List().UnselectAllItems();
        list->List().SelectItem(row, true);
    }
    // Fills the form: the code (when it can be typed), the description, the rest with valid
    // values; an order state gets the first answer of every group.
    static void fill(CDlgTabella* form, const QString& code, const QString& text) {
        const SRefTable& t = form->Table();
        for (const SRefTable::SField& f : t.fields) {
            QLineEdit* edit = form->Edit(f.column);
            if (f.column == t.keyColumn && t.key == SRefTable::eTypedCode) {
                if (!edit->isReadOnly())
                    edit->setText(code);
            } else if (f.column == t.DescriptionColumn()) {
                edit->setText(text);
            } else if (f.kind == SRefTable::eFieldText) {
                edit->setText(QStringLiteral("x"));
            }
        }
        if (auto* state = qobject_cast<CDlgStatoOrdine*>(form))
            for (const auto& group : state->m_groups)
                group.first()->setChecked(true);
    }
    // OK on the form; whether it stayed open (then it is cancelled).
    // OK; a form that stays open is then given up with Annulla, whose question on the
    // changed fields is answered Yes.
    bool confirmStaysOpen(CDlgTabella* form) {
        click(form, IDOK);
        const bool open = form->isVisible();
        if (open)
            giveUp(form);
        return open;
    }
    void giveUp(CDlgTabella* form) {
        m_boxes.Answer(IDYES);
        click(form, IDCANCEL);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(m_boxes.LastText(), kDiscardQuestion);
    }
    static constexpr const char* kDiscardQuestion = "I dati inseriti andranno persi.\n\nAnnullare comunque?";
    void insert(CDlgListaTabella* list, const QString& code, const QString& text) {
        whenShown<CDlgTabella>([this, code, text](CDlgTabella* form) {
            fill(form, code, text);
            EXPECT_FALSE(confirmStaysOpen(form)) << m_boxes.LastText().toStdString();
        });
        click(list, CDorvoListDialogCore::IDC_NEW);
    }
    QString keyOf(const SRefTable& t, const QString& text) {
        const QStringList r =
            rows(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.keyColumn, t.table, t.DescriptionColumn()),
                 {text});
        return r.isEmpty() ? QString("<none>") : r.first();
    }
    long countOf(const SRefTable& t, const QString& text) {
        return rows(QString("SELECT 1 FROM %1 WHERE %2 = ?").arg(t.table, t.DescriptionColumn()), {text})
            .size();
    }
};

// Insert, modify, show, refresh and delete of every table, with the keys each kind makes
// and the row refresh or reload the table uses.
TEST_F(RefTables, EachTableInsertsModifiesShowsRefreshesAndDeletes) {
    // The tables as the test fills them, without the rows a new database carries.
    sql("DELETE FROM REPARTO"); // the departments bound to the rates go first
    sql("DELETE FROM IVA");
    sql("DELETE FROM UNITA_MISURA");
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        m_boxes.Clear();
        auto list = open(m);
        const SRefTable& t = list->Table();
        CDorvoListCtrl& rowsOf = list->List();
        const int c = textColumn(t);
        ASSERT_GE(c, 0);
        EXPECT_EQ(rowsOf.GetSortedColumn(), t.markColumn) << "an empty list marks its order column";

        // Two inserts: a code holding a quote, two keys from the database or the generator.
        insert(list.get(), "A'B", "BETA");
        insert(list.get(), "C1", "ZETA");
        const QString beta = keyOf(t, "BETA");
        const QString zeta = keyOf(t, "ZETA");
        if (t.Numeric()) {
            EXPECT_GT(beta.toLong(), 0) << beta.toStdString();
            EXPECT_GT(zeta.toLong(), beta.toLong());
        } else {
            EXPECT_EQ(beta, QString("A'B"));
            EXPECT_EQ(zeta, QString("C1"));
        }
        ASSERT_EQ(rowsOf.GetItemCount(), 2);
        // A row refresh puts the new row on top; a reload reads the table's order.
        EXPECT_EQ(rowOf(list.get(), "ZETA"), t.refresh == SRefTable::eReload ? 1 : 0);
        if (t.Numeric()) {
            EXPECT_EQ(QString::number(rowsOf.GetItemData(rowOf(list.get(), "ZETA"), 0)), zeta);
        }

        // Modify: a typed code is read-only; the row is rewritten in place or read again.
        const int betaRow = rowOf(list.get(), "BETA");
        selectOnly(list.get(), betaRow);
        whenShown<CDlgTabella>([this, &t](CDlgTabella* form) {
            if (t.key == SRefTable::eTypedCode) {
                EXPECT_TRUE(form->Edit(t.keyColumn)->isReadOnly());
                EXPECT_EQ(form->Edit(t.keyColumn)->text(), QString("A'B"));
            }
            EXPECT_EQ(form->Edit(t.DescriptionColumn())->text(), QString("BETA"));
            fill(form, "XX", "OMEGA");
            EXPECT_FALSE(confirmStaysOpen(form)) << m_boxes.LastText().toStdString();
        });
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_EQ(keyOf(t, "OMEGA"), beta);
        // Reloaded, OMEGA sorts before ZETA; rewritten in place it stays below the new row.
        EXPECT_EQ(rowOf(list.get(), "OMEGA"), t.refresh == SRefTable::eReload ? 0 : betaRow);
        if (t.refresh != SRefTable::eReload) {
            EXPECT_TRUE(rowsOf.IsItemSelected(betaRow));
            // Refresh puts it in order.
            click(list.get(), CDorvoListDialogCore::IDC_REFRESH);
            EXPECT_EQ(column(rowsOf, c), QStringList({"OMEGA", "ZETA"}));
        }

        // Show: read-only, nothing written even on OK.
        selectOnly(list.get(), rowOf(list.get(), "OMEGA"));
        whenShown<CDlgTabella>([&t](CDlgTabella* form) {
            EXPECT_TRUE(form->Edit(t.DescriptionColumn())->isReadOnly());
            form->Edit(t.DescriptionColumn())->setText("MAI");
            click(form, IDOK);
            EXPECT_FALSE(form->isVisible());
        });
        click(list.get(), CDorvoListDialogCore::IDC_VIEW);
        EXPECT_EQ(countOf(t, "MAI"), 0);
        EXPECT_GE(rowOf(list.get(), "OMEGA"), 0);

        // Delete: No changes nothing; the default button is Yes only for packaging.
        m_boxes.Clear();
        selectOnly(list.get(), rowOf(list.get(), "OMEGA"));
        m_boxes.Answer(IDNO);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        ASSERT_EQ(m_boxes.Count(), 1);
        const QString named = t.Numeric() ? QString("OMEGA") : QString("A'B");
        EXPECT_EQ(m_boxes.LastText(), t.deleteQuestion.arg(named));
        EXPECT_EQ(m_boxes.Requests().first().type & MB_DEFMASK,
                  UINT(t.table == "IMBALLO" ? MB_DEFBUTTON1 : MB_DEFBUTTON2));
        EXPECT_EQ(countOf(t, "OMEGA"), 1);
        EXPECT_EQ(rowsOf.GetItemCount(), 2);
        // Yes deletes row and record; the key is bound, so a quote in it is no trouble.
        m_boxes.Answer(IDYES);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(countOf(t, "OMEGA"), 0);
        EXPECT_EQ(rowOf(list.get(), "OMEGA"), -1);
        EXPECT_EQ(rowsOf.GetItemCount(), 1);
        EXPECT_EQ(m_boxes.Count(), 2) << m_boxes.LastText().toStdString();
    }
}

// A row another user deleted meanwhile: while its form is open, no modify reports success,
// each table reacts its own way and the form stays open; before its form opens, the form
// never opens; a delete drops the row, or warns and keeps it (freight terms).
TEST_F(RefTables, ARowGoneMeanwhileIsNeverSavedAsDoneNorOpened) {
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        auto list = open(m);
        const SRefTable& t = list->Table();
        insert(list.get(), "GONE", "SPARITO");
        const QString key = keyOf(t, "SPARITO");
        m_boxes.Clear();
        selectOnly(list.get(), rowOf(list.get(), "SPARITO"));
        bool stayedOpen = false;
        // Gone from another workstation while the form is open.
        const QString gone = QString("DELETE FROM %1 WHERE %2 = '%3'").arg(t.table, t.keyColumn, key);
        whenShown<CDlgTabella>([this, &stayedOpen, gone](CDlgTabella* form) {
            sql(gone);
            fill(form, {}, "NUOVO");
            stayedOpen = confirmStaysOpen(form);
        });
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(countOf(t, "NUOVO"), 0);
        // What OK said, before the question of Annulla.
        switch (t.missingUpdate) {
        case SRefTable::eMissingWarn:
            ASSERT_EQ(m_boxes.Count(), 2);
            EXPECT_EQ(
                m_boxes.Requests().first().text,
                "ATTENZIONE!!\n\nL'elemento che si sta modificando non è più presente nella base dati.");
            break;
        case SRefTable::eMissingSilent:
            EXPECT_EQ(m_boxes.Count(), 1) << m_boxes.Requests().first().text.toStdString();
            break;
        case SRefTable::eMissingEditError:
            ASSERT_EQ(m_boxes.Count(), 2);
            EXPECT_TRUE(m_boxes.Requests().first().text.contains("Nessun record corrente"))
                << m_boxes.Requests().first().text.toStdString();
            break;
        }

        // Gone before the form opens: it says so and never opens, the table stays as it is and
        // the list drops the row.
        insert(list.get(), "GONX", "PRIMA");
        const QString before = keyOf(t, "PRIMA");
        sql(QString("DELETE FROM %1 WHERE %2 = '%3'").arg(t.table, t.keyColumn, before));
        const QStringList stored = rows(QString("SELECT * FROM %1 ORDER BY 1").arg(t.table));
        m_boxes.Clear();
        selectOnly(list.get(), rowOf(list.get(), "PRIMA"));
        bool opened = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&opened] {
            if (auto* form = qobject_cast<CDlgTabella*>(QApplication::activeModalWidget())) {
                opened = true;
                form->OnCancel();
            }
        });
        watch.start();
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        watch.stop();
        EXPECT_FALSE(opened);
        EXPECT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nL'elemento non esiste più: è stato eliminato da un altro utente.");
        EXPECT_EQ(rows(QString("SELECT * FROM %1 ORDER BY 1").arg(t.table)), stored);
        EXPECT_EQ(rowOf(list.get(), "PRIMA"), -1);

        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        selectOnly(list.get(), rowOf(list.get(), "SPARITO"));
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        if (t.missingDeleteWarns) {
            ASSERT_EQ(m_boxes.Count(), 2);
            EXPECT_EQ(m_boxes.LastText(),
                      "ATTENZIONE!!\n\nL'elemento che si sta eliminando non è più presente nella base dati.");
            EXPECT_GE(rowOf(list.get(), "SPARITO"), 0);
        } else {
            EXPECT_EQ(m_boxes.Count(), 1) << m_boxes.LastText().toStdString();
            EXPECT_EQ(rowOf(list.get(), "SPARITO"), -1);
        }
    }
}

// A code typed twice is refused by the database: the error is shown and the form stays open
// with what was typed; an empty code is refused before.
TEST_F(RefTables, ATypedCodeTwiceOrEmptyKeepsTheFormOpen) {
    // The tables as the test fills them, without the rows a new database carries.
    sql("DELETE FROM REPARTO"); // the departments bound to the rates go first
    sql("DELETE FROM IVA");
    sql("DELETE FROM UNITA_MISURA");
    for (const Member& m : Members()) {
        auto list = open(m);
        const SRefTable& t = list->Table();
        if (t.key != SRefTable::eTypedCode)
            continue;
        SCOPED_TRACE(m.name);
        insert(list.get(), "K1", "PRIMO");
        m_boxes.Clear();
        for (const QString& code : {QString("K1"), QString()}) {
            bool stayedOpen = false;
            QString shownText;
            whenShown<CDlgTabella>([&](CDlgTabella* form) {
                fill(form, code, "SECONDO");
                click(form, IDOK);
                stayedOpen = form->isVisible();
                shownText = form->Edit(t.DescriptionColumn())->text();
                giveUp(form);
            });
            click(list.get(), CDorvoListDialogCore::IDC_NEW);
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(shownText, QString("SECONDO"));
            EXPECT_EQ(m_boxes.Count(), 2) << "the refusal, then the question of Annulla";
            m_boxes.Clear();
        }
        EXPECT_EQ(countOf(t, "SECONDO"), 0);
        EXPECT_EQ(list->List().GetItemCount(), 1);
    }
}

// A row that articles, documents or their lines name is not deleted: the message names the
// table that uses it.
TEST_F(RefTables, ARowInUseIsNotDeleted) {
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'ORDINARIA', '22')");
    sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'PEZZI')");
    sql("INSERT INTO ARTICOLO (ID, ID_IVA, UM) VALUES ('ART1', '22', 'PZ')");
    sql("INSERT INTO VETTORE (RAGIONE_SOCIALE) VALUES ('CORRIERE')");
    sql("INSERT INTO DOCUMENTO (ID, ID_VETTORE) SELECT 1, ID FROM VETTORE");
    // A document line names its packaging without a foreign key.
    sql("INSERT INTO IMBALLO (ID, DESCRIZIONE) VALUES ('SC', 'SCATOLA')");
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_IMBALLO) VALUES (1, 1, 'SC')");
    const struct {
        Member member;
        const char* text;
        const char* usedBy;
    } cases[] = {
        {Make<CDlgListaIva>("Iva"), "ORDINARIA", "ARTICOLO"},
        {Make<CDlgListaUnitaMisura>("UnitaMisura"), "PEZZI", "ARTICOLO"},
        {Make<CDlgListaVettore>("Vettore"), "CORRIERE", "DOCUMENTO"},
        {Make<CDlgListaImballi>("Imballi"), "SCATOLA", "VOCI_DOCUMENTO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member.name);
        auto list = open(c.member);
        m_boxes.Clear();
        selectOnly(list.get(), rowOf(list.get(), c.text));
        m_boxes.Answer(IDYES);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        ASSERT_EQ(m_boxes.Count(), 2);
        EXPECT_EQ(m_boxes.LastText(),
                  QString("ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché è "
                          "usato nella tabella %1.")
                      .arg(c.usedBy));
        EXPECT_EQ(countOf(list->Table(), c.text), 1);
        EXPECT_GE(rowOf(list.get(), c.text), 0);
    }
}

// A long table shows its first rows at once and reads the rest while the window is in use; a
// sort the user chose is kept by a refresh, applied once the last row is in.
TEST_F(RefTables, ALongListShowsItsFirstRowsWhileTheRestIsRead) {
    constexpr int kCarriers = 3000;
    sql(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO VETTORE (RAGIONE_SOCIALE, INDIRIZZO, PARTITA_IVA, TELEFONO) VALUES ("
            "'Trasporti ' || LPAD(CAST(MOD(:I * 7919, %1) AS VARCHAR(10)), 5, '0'), 'Via ' || MOD(:I, 7), "
            "LPAD(CAST(:I AS VARCHAR(11)), 11, '0'), '0862 ' || LPAD(CAST(MOD(:I * 31, 997) AS VARCHAR(10)), "
            "4, '0')); "
            "I = I + 1; END END")
            .arg(kCarriers));
    const long total = count(QStringLiteral("SELECT COUNT(*) FROM VETTORE"));
    const QStringList byName =
        rows(QStringLiteral("SELECT RAGIONE_SOCIALE FROM VETTORE ORDER BY RAGIONE_SOCIALE"));
    auto list = open(Make<CDlgListaVettore>("Vettore"));
    CDorvoListCtrl& l = list->List();
    ASSERT_TRUE(l.IsReading()) << "every row was read before the window showed";
    ASSERT_GT(l.GetItemCount(), 0);
    EXPECT_LT(l.GetItemCount(), total);
    EXPECT_EQ(column(l, 0), byName.mid(0, l.GetItemCount()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.IsReading(); }, kHangLimitMs));
    EXPECT_EQ(column(l, 0), byName);

    // The user's sort (the phone, descending), kept by a refresh.
    l.SortColumn(3, 2, TRUE);
    const QStringList sorted = column(l, 0);
    click(list.get(), CDorvoListDialogCore::IDC_REFRESH);
    ASSERT_TRUE(l.IsReading());
    EXPECT_EQ(l.GetSortedColumn(), 3);
    EXPECT_EQ(l.GetSortType(), 2);
    EXPECT_EQ(column(l, 0), byName.mid(0, l.GetItemCount())) << "the first rows as they come";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.IsReading(); }, kHangLimitMs));
    EXPECT_EQ(column(l, 0), sorted);
}
