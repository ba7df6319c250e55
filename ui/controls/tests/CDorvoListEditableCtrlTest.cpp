// The editable list's protocol with a recording owner dialog: which editor each edit kind
// and data type opens, the notices of every way an edit ends, the dialog's keys, adding
// and deleting rows, navigation, the command band, and the editors without a window.
#include "EditableListTestSupport.h"

#include "controls/CDorvoHeaderEditableCtrl.h"
#include "controls/CDorvoListCtrlEditData.h"
#include "controls/CDorvoListEditableCtrlComboBox.h"
#include "controls/CDorvoListEditableCtrlComboBoxTree.h"
#include "controls/CDorvoListEditableCtrlDateBox.h"
#include "controls/CDorvoListEditableCtrlEditBox.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;

namespace {

std::string editorKind(QWidget* editor) {
    if (!editor)
        return "none";
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlEditBox*>(editor))
        return box->IsMultiLine() ? "text5" : "text";
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlNumlEditBox*>(editor))
        return box->IsKeepEmpty() ? "number-keep-empty" : "number";
    if (dynamic_cast<CDorvoListEditableCtrlComboBoxTree*>(editor))
        return "tree";
    if (dynamic_cast<CDorvoListEditableCtrlComboBox*>(editor))
        return "combo";
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlDateBox*>(editor))
        return box->IsTimeFormat() ? "time" : "date";
    return "other";
}

} // namespace

TEST(CDorvoListEditableCtrl, EditKindAndDataTypeChooseTheEditor) {
    const struct {
        T::EEditType kind;
        T::EType type;
        const char* editor;
    } cases[] = {
        {T::eEditText, T::eText, "text"},
        {T::eEditMultiline, T::eTextAlt, "text5"},
        {T::eEditText, T::eInteger, "number"},
        {T::eEditText, T::eDecimal, "number"},
        {T::eEditMultiline, T::eLire, "number"},
        {T::eEditText, T::eEuro, "number"},
        {T::eEditText, T::ePercent, "number"},
        {T::eEditText, T::eNumber, "number-keep-empty"},
        {T::eEditMultiline, T::eCurrency, "number-keep-empty"},
        {T::eEditText, T::eDate, "none"},
        {T::eEditText, T::eDateTime, "none"},
        {T::eEditText, T::eTime, "none"},
        {T::eEditText, T::eAny, "none"},
        {T::eEditText, T::eCheckBox, "none"},
        {T::eEditCombo, T::eText, "combo"},
        {T::eEditTreeCombo, T::eText, "tree"},
        {T::eEditDateOrEmpty, T::eDate, "date"},
        {T::eEditDate, T::eDate, "date"},
        {T::eEditTimeOrEmpty, T::eTime, "time"},
        {T::eEditTime, T::eTime, "time"},
        {T::eEditDateTimeOrEmpty, T::eDateTime, "date"},
        {T::eEditDateTime, T::eDateTime, "date"},
        {T::eEditNone, T::eText, "none"},
        {static_cast<T::EEditType>(14), T::eText, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " x " + std::to_string(c.type));
        OwnerDialog owner;
        AddEditColumn(*owner.list, QStringLiteral("A"), c.type, c.kind);
        AddRow(*owner.list, {QString()});
        ASSERT_TRUE(owner.Show());
        QWidget* editor = owner.list->EditLabel(0, 0);
        EXPECT_EQ(editorKind(editor), c.editor);
        if (!editor) {
            EXPECT_TRUE(owner.notices.empty()) << "no editor, no notice";
            continue;
        }
        ASSERT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT}));
        EXPECT_EQ(owner.notices[0].param, reinterpret_cast<LPARAM>(editor)) << "the owner gets the editor";
        EXPECT_EQ(owner.notices[0].mask, LVIF_TEXT | LVIF_PARAM);
        EXPECT_EQ(editor->parentWidget(), owner.list->viewport());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus() || QApplication::activePopupWidget());
        EXPECT_EQ(OpenEditors(*owner.list).size(), 1u);
        owner.list->setFocus();
        Settle();
        EXPECT_TRUE(OpenEditors(*owner.list).empty()) << "the view deleted the editor";
    }
    // Out of range: nothing.
    OwnerDialog owner;
    AddEditColumn(*owner.list, QStringLiteral("A"), T::eText, T::eEditText);
    ASSERT_TRUE(owner.Show());
    EXPECT_EQ(owner.list->EditLabel(0, 0), nullptr);
    EXPECT_EQ(owner.list->EditLabel(0, 5), nullptr);
    EXPECT_TRUE(owner.notices.empty());
}

TEST(CDorvoListEditableCtrl, EveryWayOfEndingAnEditReportsInOrder) {
    enum class Way { RefusedAtBegin, EndAnsweredZero, Escape, Enter, Tab, ClickElsewhere };
    struct EditorCase {
        const char* name;
        T::EType type;
        T::EEditType kind;
        const char* cell;
        std::function<void(QWidget*)> change;
        const char* written;
    };
    const EditorCase editors[] = {
        {"text", T::eText, T::eEditText, "vecchio",
         [](QWidget* e) {
             QTest::keyClicks(e, QStringLiteral("nuovo"));
         },
         "nuovo"},
        {"number", T::eDecimal, T::eEditText, "12.500",
         [](QWidget* e) {
             QTest::keyClicks(e, QStringLiteral("7,25"));
         },
         "7.250"},
        {"date", T::eDate, T::eEditDate, "01/02/2024",
         [](QWidget* e) {
             static_cast<CDorvoListEditableCtrlDateBox*>(e)->setDate(QDate(2024, 3, 15));
         },
         "15/03/2024"},
    };
    const Way ways[] = {Way::RefusedAtBegin, Way::EndAnsweredZero, Way::Escape, Way::Enter, Way::Tab,
                        Way::ClickElsewhere};
    for (const EditorCase& ed : editors) {
        for (Way way : ways) {
            SCOPED_TRACE(std::string(ed.name) + " way " + std::to_string(static_cast<int>(way)));
            OwnerDialog owner;
            AddEditColumn(*owner.list, QStringLiteral("Codice"), T::eText, T::eEditNone);
            AddEditColumn(*owner.list, QStringLiteral("Valore"), ed.type, ed.kind);
            AddRow(*owner.list, {QStringLiteral("R0"), QString::fromUtf8(ed.cell)});
            ASSERT_TRUE(owner.Show());
            if (way == Way::RefusedAtBegin)
                owner.answers[LVN_BEGINLABELEDIT] = 1;
            if (way == Way::EndAnsweredZero)
                owner.answers[LVN_ENDLABELEDIT] = 0;
            QPointer<QWidget> editor = owner.list->EditLabel(0, 1);
            if (way == Way::RefusedAtBegin) {
                EXPECT_EQ(editor, nullptr);
                Settle();
                EXPECT_TRUE(OpenEditors(*owner.list).empty()) << "the refused editor is gone";
                EXPECT_TRUE(owner.list->hasFocus()) << "the list has the focus back";
                EXPECT_EQ(owner.Codes(), (std::vector<int>{LVN_BEGINLABELEDIT}));
                continue;
            }
            ASSERT_NE(editor, nullptr);
            const Notice begin = owner.notices.at(0);
            EXPECT_EQ(begin.row, 0);
            EXPECT_EQ(begin.column, 1);
            EXPECT_TRUE(begin.hasText);
            EXPECT_EQ(begin.text, ed.cell);
            EXPECT_EQ(begin.length, static_cast<int>(std::string(ed.cell).size()));
            ed.change(editor);
            switch (way) {
            case Way::Escape:
                QTest::keyClick(editor, Qt::Key_Escape);
                break;
            case Way::Tab:
                QTest::keyClick(editor, Qt::Key_Tab);
                break;
            case Way::ClickElsewhere:
                QTest::mouseClick(owner.other, Qt::LeftButton);
                break;
            default:
                QTest::keyClick(editor, Qt::Key_Return);
                break;
            }
            Settle();
            EXPECT_EQ(editor, nullptr) << "the editor deleted itself";
            EXPECT_FALSE(owner.wasAccepted || owner.wasRejected);
            const bool committed = way != Way::Escape && way != Way::EndAnsweredZero;
            const std::vector<int> expected = committed
                                                  ? std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT, LVN_ITEMCHANGED}
                                                  : std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT};
            EXPECT_EQ(owner.Codes(), expected);
            const Notice* end = owner.Last(LVN_ENDLABELEDIT);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->row, 0);
            EXPECT_EQ(end->column, 1);
            EXPECT_EQ(end->mask, LVIF_TEXT | LVIF_PARAM);
            EXPECT_EQ(end->param, 0);
            if (way == Way::Escape) {
                EXPECT_FALSE(end->hasText) << "cancelled: no text";
                EXPECT_EQ(end->length, 0);
            } else {
                EXPECT_TRUE(end->hasText);
                EXPECT_EQ(end->text, ed.written);
                EXPECT_EQ(end->length, 255);
            }
            EXPECT_EQ(S(owner.list->GetItemText(0, 1)), committed ? ed.written : ed.cell);
            if (committed) {
                const Notice* changed = owner.Last(LVN_ITEMCHANGED);
                EXPECT_EQ(changed->row, 0);
                EXPECT_EQ(changed->column, 1);
                EXPECT_EQ(changed->mask, LVIF_TEXT | LVIF_PARAM);
            }
            if (way == Way::ClickElsewhere)
                EXPECT_TRUE(owner.other->hasFocus());
            else
                EXPECT_TRUE(owner.list->hasFocus());
        }
    }
}

TEST(CDorvoListEditableCtrl, EnterAndEscapeNeverCloseTheDialogAndOkCommitsTheEditFirst) {
    OwnerDialog owner;
    AddEditColumn(*owner.list, QStringLiteral("Nota"), T::eText, T::eEditText);
    AddRow(*owner.list, {QStringLiteral("prima")});
    ASSERT_TRUE(owner.Show());

    QWidget* editor = owner.list->EditLabel(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(owner.wasRejected) << "Escape in the editor is the editor's";
    Settle();

    editor = owner.list->EditLabel(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("seconda"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(owner.wasAccepted) << "Enter in the editor is the editor's";
    EXPECT_EQ(S(owner.list->GetItemText(0, 0)), "seconda");
    Settle();

    editor = owner.list->EditLabel(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("terza"));
    QTest::mouseClick(owner.ok, Qt::LeftButton);
    EXPECT_TRUE(owner.wasAccepted);
    EXPECT_EQ(owner.acceptedRow, QStringList{QStringLiteral("terza")}) << "the edit was written before OK ran";
}
