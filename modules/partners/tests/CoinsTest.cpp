// The cash count: denominations by value, counts typed in the cells, the running total, and
// the pieces handed back at OK.
#include "partners/people/CDlgPezziMoneta.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "CommercialFixture.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using C = CDlgPezziMoneta;

// Four denominations whose ids do not follow their values: from the highest value down the ids are
// 4, 2, 1, 3. A list in id order would therefore fail the first comparison.
class Coins : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        // Empties the table first, so that the row numbers used below depend on these four rows
        // alone.
        sql("DELETE FROM PEZZO_MONETA");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (1, '0.5')");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (2, '2')");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (3, '0.2')");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (4, '50')");
    }
    // A counted denomination as a caller would pass it in. The value is given as text, so 0.2 does
    // not go through a binary fraction.
    static CDomainPezzoMoneta piece(long id, const char* value, long count) {
        CDomainPezzoMoneta p;
        p.Set_ID_PEZZO_MONETA(id);
        p.Set_VALORE_MONETA(Decimal(QString::fromLatin1(value), 127));
        p.Set_NUMERO_MONETE(count);
        return p;
    }
    // Types `text` into the count of `row` and presses Enter; the editor, when it stayed open.
    static QWidget* type(C& dialog, int row, const char* text) {
        // Opens the cell's editor as a user's edit would. A null return means that the entry was
        // accepted and the editor closed.
        auto* box = dynamic_cast<CDorvoListEditableCtrlNumlEditBox*>(dialog.m_List->EditLabel(row, C::eColNumero));
        EXPECT_NE(box, nullptr);
        if (!box)
            return nullptr;
        // Selected first so that the typed text replaces the old count: "2" over "0" must not
        // become "02" or "20".
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A closed editor deleted with deleteLater can outlive processEvents. Without this flush
        // findChild could still find it and report it as open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.m_List->findChild<CDorvoListEditableCtrlNumlEditBox*>();
    }
    // Reduces the entry to (id, count) pairs in their order, so one comparison covers content and
    // sequence.
    static std::vector<std::pair<long, long>> pieces(const CDomainArrayPezzoMoneta& entry) {
        std::vector<std::pair<long, long>> out;
        for (int i = 0; i < entry.GetSize(); ++i)
            out.emplace_back(entry.GetAt(i).Get_ID_PEZZO_MONETA(), entry.GetAt(i).Get_NUMERO_MONETE());
        return out;
    }

};

TEST_F(Coins, TheCountGivesTheTotalAndThePiecesCounted) {
    CDomainArrayPezzoMoneta entry;
    entry.Add(piece(1, "0.5", 3));
    entry.Add(piece(99, "100", 5)); // a denomination the table does not list
    C dialog(nullptr, &db());
    // Denomination 99 has no row, so its 500 stays out of the total: 3 x 0.50 gives 1.50.
    dialog.SetEntry(entry);
    dialog.show();
    EXPECT_EQ(column(*dialog.m_List, C::eColMoneta), QStringList({"50.00", "2.00", "0.50", "0.20"}));
    EXPECT_EQ(column(*dialog.m_List, C::eColNumero), QStringList({"0", "0", "3", "0"}));
    EXPECT_EQ(dialog.GetTotale(), Decimal(QStringLiteral("1.50"), 127));
    EXPECT_EQ(dialog.m_editTotale->Get_Number(), Decimal(QStringLiteral("1.5"), 127));
    EXPECT_EQ(dialog.m_editTotale->text(), "1,50");

    // Row 1 is the 2.00 piece: 2 x 2.00 added to the 1.50 gives 5.50.
    EXPECT_EQ(type(dialog, 1, "2"), nullptr);
    EXPECT_EQ(dialog.GetTotale(), Decimal(QStringLiteral("5.50"), 127));
    // A letter, a negative count and a fraction stay in the editor with a message.
    for (const char* bad : {"a", "-1", "1,5"}) {
        m_boxes.Clear();
        QWidget* open = type(dialog, 3, bad);
        EXPECT_NE(open, nullptr) << bad;
        EXPECT_EQ(m_boxes.Count(), 1) << bad;
        if (open) {
            // The refused text is abandoned, which brings the old count back and leaves no editor
            // open for the next round.
            QTest::keyClick(open, Qt::Key_Escape);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(dialog.m_List->GetItemText(3, C::eColNumero), "0") << bad;
    }
    EXPECT_EQ(dialog.GetTotale(), Decimal(QStringLiteral("5.50"), 127));
    // A count refused at the end of the edit however it came.
    m_boxes.Clear();
    // Goes past the keyboard, so a check made while typing cannot be what stops the -4.
    dialog.m_List->EditItemText(3, C::eColNumero, "-4");
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(dialog.m_List->GetItemText(3, C::eColNumero), "0");
    dialog.m_List->SetItemText(0, C::eColNumero, QString()); // emptied: counts 0

    click(&dialog, IDOK);
    EXPECT_EQ(dialog.result(), IDOK);
    // Rows with a count of zero are left out, and the rest follow the list's order by value: two
    // pieces of 2.00, then three of 0.50.
    EXPECT_EQ(pieces(dialog.GetEntry()), (std::vector<std::pair<long, long>>{{2, 2}, {1, 3}}));
    EXPECT_EQ(dialog.GetEntry().GetAt(1).Get_VALORE_MONETA(), Decimal(QStringLiteral("0.5"), 127));
    EXPECT_EQ(dialog.GetTotale(), Decimal(QStringLiteral("5.5"), 127));
}

TEST_F(Coins, NothingCountedAndCancel) {
    {
        // No entry is set, so the dialog starts with nothing counted.
        C dialog(nullptr, &db());
        dialog.show();
        click(&dialog, IDOK);
        EXPECT_EQ(dialog.GetEntry().GetSize(), 0);
        EXPECT_EQ(dialog.GetTotale(), Decimal(0L));
    }
    CDomainArrayPezzoMoneta entry;
    entry.Add(piece(2, "2", 1));
    C dialog(nullptr, &db());
    dialog.SetEntry(entry);
    dialog.show();
    // The 2.00 row goes from 1 to 7. Cancel must give back the entry as it was passed in, with its
    // count of 1.
    dialog.m_List->SetItemText(1, C::eColNumero, QStringLiteral("7"));
    click(&dialog, IDCANCEL);
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(pieces(dialog.GetEntry()), (std::vector<std::pair<long, long>>{{2, 1}}));
}

} // namespace
