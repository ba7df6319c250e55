// The combos of the advertising tables on real boxes bound by data exchange: one table of the
// seven, each read by description with its ids as item data, the null element, the reload
// after the table's list, and a read that fails halfway.
#include "advertising/combos/CBeanComboCategoriaImpianto.h"
#include "advertising/combos/CBeanComboCausaleMovimentoImpianto.h"
#include "advertising/combos/CBeanComboCircuitoImpianto.h"
#include "advertising/combos/CBeanComboMezzoPubblicitario.h"
#include "advertising/combos/CBeanComboStatoImpianto.h"
#include "advertising/combos/CBeanComboStatoMovimentoImpianto.h"
#include "advertising/combos/CBeanComboZona.h"

#include "controls/CExtComboBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/tests/RefTableFixture.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

struct Combo {
    const char* table;
    std::function<std::unique_ptr<CBeanComboLongData>(CDatabase*)> make;
};

template <class T> Combo MakeCombo(const char* table) {
    return {table,
            [](CDatabase* d) -> std::unique_ptr<CBeanComboLongData> { return std::make_unique<T>(d); }};
}

const Combo kCombos[] = {
    MakeCombo<CBeanComboCategoriaImpianto>("CATEGORIA_IMPIANTO"),
    MakeCombo<CBeanComboCircuitoImpianto>("CIRCUITO_IMPIANTO"),
    MakeCombo<CBeanComboMezzoPubblicitario>("MEZZO_PUBBLICITARIO"),
    MakeCombo<CBeanComboStatoImpianto>("STATO_IMPIANTO"),
    MakeCombo<CBeanComboZona>("ZONA"),
    MakeCombo<CBeanComboCausaleMovimentoImpianto>("CAUSALE_MOVIMENTO_IMPIANTO"),
    MakeCombo<CBeanComboStatoMovimentoImpianto>("STATO_MOVIMENTO_IMPIANTO"),
};

class SiteCombos : public RefTableFixture {
protected:
    // Binds the combo to a new box of the window, as a dialog's first exchange does.
    CExtComboBox* bind(CBeanCombo& combo) {
        auto* box = new CExtComboBox(&m_window);
        EXPECT_TRUE(CDataExchange::Run(&m_window, false,
                                       [&](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, combo); }));
        return box;
    }
    // "text=id" of every item.
    static QStringList items(const CBeanCombo& combo) {
        QStringList out;
        const CExtComboBox* box = combo.GetComboBox();
        for (int i = 0; i < box->GetCount(); ++i) {
            QString text;
            box->GetLBText(i, text);
            out << text + QLatin1Char('=') + QString::number(static_cast<int32_t>(box->GetItemData(i)));
        }
        return out;
    }
    void row(const char* table, long id, const QString& text) {
        db().ExecuteSQL(QStringLiteral("INSERT INTO %1 (ID, DESCRIZIONE) VALUES (?, ?)").arg(QString(table)),
                        {qlonglong(id), text});
    }

    QWidget m_window;
};

} // namespace

// Empty, every combo offers only its null element (when asked for one); filled, the rows come
// by description whatever the order they were written in, two equal descriptions each with
// its own id.
TEST_F(SiteCombos, EachComboListsItsTableByDescriptionWithTheIdsAsItemData) {
    sql("DELETE FROM STATO_MOVIMENTO_IMPIANTO");
    for (const Combo& c : kCombos) {
        SCOPED_TRACE(c.table);
        auto plain = c.make(&db());
        bind(*plain);
        auto withNull = c.make(&db());
        withNull->AggiungiElementoNull(true, QStringLiteral("(nessuno)"), -1);
        bind(*withNull);

        plain->Carica();
        withNull->Carica();
        EXPECT_EQ(items(*plain), QStringList());
        EXPECT_EQ(items(*withNull), QStringList("(nessuno)=-1"));

        row(c.table, 7, QStringLiteral("ZONA NORD"));
        row(c.table, 3, QStringLiteral("CENTRO"));
        row(c.table, 5, QStringLiteral("ZONA NORD"));
        row(c.table, 9, QStringLiteral("ARCO"));
        plain->Carica();
        withNull->Carica();
        QStringList got = items(*plain);
        ASSERT_EQ(got.size(), 4) << got.join(", ").toStdString();
        EXPECT_EQ(got.mid(0, 2), QStringList({"ARCO=9", "CENTRO=3"}));
        // Equal descriptions: both, in the order the database gives them.
        QStringList equal = got.mid(2);
        equal.sort();
        EXPECT_EQ(equal, QStringList({"ZONA NORD=5", "ZONA NORD=7"}));
        EXPECT_EQ(items(*withNull), QStringList("(nessuno)=-1") + got);

        // The id chosen is read back from the selection, and selected again by id.
        plain->SetID(3);
        plain->Seleziona();
        EXPECT_EQ(plain->GetSelLBText(), QString("CENTRO"));
        plain->GetComboBox()->SetCurSel(0);
        plain->Memorizza();
        EXPECT_EQ(plain->GetID(), 9);
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// After the table's list: OK selects the row the list returned, with the rows the user added
// there; Annulla keeps the row selected before, with the rows read again.
TEST_F(SiteCombos, ReloadAndSelectTakesTheListsRowOnlyAfterOK) {
    row("CIRCUITO_IMPIANTO", 1, QStringLiteral("URBANO"));
    row("CIRCUITO_IMPIANTO", 2, QStringLiteral("EXTRAURBANO"));
    CBeanComboCircuitoImpianto combo(&db());
    bind(combo);
    combo.Carica();
    combo.SetID(1);
    combo.Seleziona();

    row("CIRCUITO_IMPIANTO", 3, QStringLiteral("AEROPORTO"));
    combo.CaricaESeleziona(IDOK, 3);
    EXPECT_EQ(combo.GetID(), 3);
    EXPECT_EQ(combo.GetSelLBText(), QString("AEROPORTO"));

    row("CIRCUITO_IMPIANTO", 4, QStringLiteral("STAZIONI"));
    combo.CaricaESeleziona(IDCANCEL, 4);
    EXPECT_EQ(combo.GetID(), 3);
    EXPECT_EQ(combo.GetSelLBText(), QString("AEROPORTO"));
    EXPECT_EQ(items(combo), QStringList({"AEROPORTO=3", "EXTRAURBANO=2", "STAZIONI=4", "URBANO=1"}));
}

// The connection of the combo goes while it reads (its attachment ended from another one once
// the second row is in): the error is shown in the explained box and the items read before it
// stay.
TEST_F(SiteCombos, AReadFailingHalfwayKeepsTheItemsReadBefore) {
    row("STATO_IMPIANTO", 1, QStringLiteral("ATTIVO"));
    row("STATO_IMPIANTO", 2, QStringLiteral("DISMESSO"));
    row("STATO_IMPIANTO", 3, QStringLiteral("IN MANUTENZIONE"));
    CDatabase other;
    ASSERT_TRUE(other.Open(params()));
    QSqlQuery who(other.Connection());
    ASSERT_TRUE(who.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && who.next());
    const qlonglong attachment = who.value(0).toLongLong();
    who.finish();

    CBeanComboStatoImpianto combo(&other);
    combo.AggiungiElementoNull(true, QStringLiteral("(tutti)"), 0);
    CExtComboBox* box = bind(combo);
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box, [&] {
        if (box->count() == 3)
            db().ExecuteSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"),
                            {attachment});
    });
    combo.Carica();
    EXPECT_EQ(items(combo), QStringList({"(tutti)=0", "ATTIVO=1", "DISMESSO=2"}));
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, UINT(MB_ICONERROR))
        << m_boxes.LastText().toStdString();
}
