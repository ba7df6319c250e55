/*
 * Drives a report-parameter dialog by clicking its OK button and checks what it leaves for the
 * caller: the named parameters and, under "parametro", the clause. A click asks
 * CheckMandatoryFields first and goes on to OnEventOK if the fields are complete; the dialog
 * closes when that accepts. The test dialog logs both calls, so their order is checked along with
 * the outcome. The other tests set values on the dialog directly, without a confirmation, to check
 * the reading of numbers, the bit masks and the title.
 */
#include "framework/lists/CDorvoParserDialog.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A report-parameter dialog with one field (the year): each confirmation adds "p_anno" and
// the condition it was given, and answers as told attempt by attempt.
class CTestParser : public CDorvoParserDialog {
public:
    // No click is connected here: the ids are what mark the two buttons as OK and Cancel for the
    // base dialog.
    CTestParser() {
        auto* layout = new QVBoxLayout(this);
        m_anno = new QLineEdit(QStringLiteral("2024"), this);
        m_ok = new QPushButton(QStringLiteral("OK"), this);
        CDialogItem::SetID(m_ok, IDOK);
        auto* cancel = new QPushButton(this);
        CDialogItem::SetID(cancel, IDCANCEL);
        layout->addWidget(m_anno);
        layout->addWidget(m_ok);
        layout->addWidget(cancel);
    }

    // Logged before answering, so that a refused check leaves a trace too.
    bool CheckMandatoryFields() override {
        m_calls << "Check";
        return m_bComplete;
    }
    bool OnEventOK() override {
        m_calls << "OK";
        // Each attempt uses up one answer and an empty list accepts: {false, true} refuses the
        // first click and accepts the second.
        const bool accept = m_answers.isEmpty() || m_answers.takeFirst();
        // The name depends on the answer, so a parameter left over from a refused attempt would
        // show up beside "p_anno" after the accepted one.
        AddParam(accept ? QStringLiteral("p_anno") : QStringLiteral("p_tentativo"), m_anno->text());
        AddParam(QStringLiteral("p_numero"), 7L);
        AddToSQLWhere(m_clause);
        return accept;
    }

    using CDorvoParserDialog::AddParam;
    using CDorvoParserDialog::GetSQLWhere;
    using CDorvoParserDialog::ParserHas;
    using CDorvoParserDialog::ParserHasEnabled;
    using CDorvoParserDialog::ParserHasMandatory;

    // The widgets are children of the dialog, which deletes them; the pointers are valid as long
    // as it lives.
    QLineEdit* m_anno;
    QPushButton* m_ok;
    QString m_clause;
    QList<bool> m_answers;
    bool m_bComplete = true;
    QStringList m_calls;
};

// Compared as a whole map, so a parameter too many fails a test just as a lost one does.
QMap<QString, QString> params(std::initializer_list<std::pair<QString, QString>> list) {
    QMap<QString, QString> map;
    for (const auto& [key, value] : list)
        map.insert(key, value);
    return map;
}

} // namespace

TEST(ParserDialogTest, ConfirmationLeavesParametersAndClause) {
    struct Case {
        const char* name;
        bool keyword;
        const char* clause;
        const char* parametro;
    };
    // The last case matters most: with the keyword on and nothing to filter, a lone "WHERE" would
    // break the report's statement, so the clause has to stay empty.
    const Case cases[] = {
        {"keyword", true, "ID > 0", "WHERE ID > 0"},
        {"no keyword", false, "ID > 0 AND ANNO = 2024", "ID > 0 AND ANNO = 2024"},
        {"empty clause", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestParser dialog;
        dialog.AddWhereKeyword(c.keyword);
        dialog.m_clause = c.clause;
        dialog.show();
        dialog.m_ok->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParams(),
                  params({{"p_anno", "2024"}, {"p_numero", "7"}, {"parametro", QString::fromUtf8(c.parametro)}}));
        EXPECT_TRUE(dialog.GetParams().contains("parametro"));
    }
}

// A refused attempt leaves its parameters until the next one, which starts from nothing.
TEST(ParserDialogTest, ASecondAttemptStartsFromNothing) {
    CTestParser dialog;
    dialog.m_clause = "ANNO = 2024";
    // Both attempts give the same clause. If the second appended to the first, "parametro" would
    // hold the condition twice.
    dialog.m_answers = {false, true};
    dialog.show();
    dialog.m_ok->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetParams(),
              params({{"p_tentativo", "2024"}, {"p_numero", "7"}, {"parametro", "WHERE ANNO = 2024"}}));
    dialog.m_anno->setText("2025");
    dialog.m_ok->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetParams(), params({{"p_anno", "2025"}, {"p_numero", "7"}, {"parametro", "WHERE ANNO = 2024"}}));
    EXPECT_EQ(dialog.m_calls, QStringList({"Check", "OK", "Check", "OK"}));
}

// The log stops at "Check": OnEventOK is not reached, so the parameters are not touched.
TEST(ParserDialogTest, IncompleteInputKeepsTheDialogOpenWithNothingRebuilt) {
    CTestParser dialog;
    dialog.m_bComplete = false;
    dialog.show();
    dialog.m_ok->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.m_calls, QStringList({"Check"}));
    EXPECT_TRUE(dialog.GetParams().isEmpty());
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so "12abc"
// gives 12. Text without digits and an unknown name both give 0, which a caller can't tell from a
// real zero.
TEST(ParserDialogTest, ParametersAsNumbers) {
    CTestParser dialog;
    dialog.AddParam("cifre", "12abc");
    dialog.AddParam("negativo", " -42");
    dialog.AddParam("lettere", "abc");
    dialog.AddParam("numero", 123456789L);
    EXPECT_EQ(dialog.GetParamAsLong("cifre"), 12);
    EXPECT_EQ(dialog.GetParamAsLong("negativo"), -42);
    EXPECT_EQ(dialog.GetParamAsLong("lettere"), 0);
    EXPECT_EQ(dialog.GetParamAsLong("assente"), 0);
    EXPECT_EQ(dialog.GetParam("numero"), "123456789");
    EXPECT_EQ(dialog.GetParam("assente"), "");
}

// Mask 8 is 1 << 3, so bit 3 answers, and so do 35 and 67, which leave 3 when divided by 32. Mask
// 1 answers to 0, 32 and 64 in the same way.
TEST(ParserDialogTest, MaskBitsWrapAtThirtyTwo) {
    CTestParser dialog;
    dialog.SetEnableFlag(8);
    dialog.SetMandatoryFlag(1);
    for (unsigned long bit : {0UL, 1UL, 2UL, 3UL, 4UL, 31UL, 32UL, 35UL, 64UL, 67UL}) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(dialog.ParserHasEnabled(bit), bit % 32 == 3);
        EXPECT_EQ(dialog.ParserHasMandatory(bit), bit % 32 == 0);
    }
    // The top bit of a 32-bit mask, where a signed shift would be a risk.
    EXPECT_TRUE(CTestParser::ParserHas(31, 0x80000000UL));
}

// The dots belong to the window title alone; GetReportTitle gives back the text as it was set, and
// an empty title shows just "...".
TEST(ParserDialogTest, TitleIsTheReportsFollowedByDots) {
    for (const char* title : {"", "Elenco fatture"}) {
        CTestParser dialog;
        dialog.SetReportTitle(title);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(title) + "...");
        EXPECT_EQ(dialog.GetReportTitle(), title);
    }
}
