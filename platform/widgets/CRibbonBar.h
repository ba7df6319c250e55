#pragma once
// A ribbon bar of our own: a row of groups, each with a caption, an image and a collapse
// level, holding large buttons (a 32 x 32 image with the caption below), and rows of small
// items (text buttons, labels, editable fields, read-only fields, drop-down fields). When
// the bar is too narrow for its groups, the groups fold one by one, the highest collapse
// level first (equal levels from the right), into a button that shows the group in a popup.
//
// Every item carries a command id. The bar asks its owner (CRibbonBarOwner) for the texts of
// its fields, for the enabled and checked state of its items (refresh: UpdateItems), to
// verify and set the text typed in an editable field, to fill and take the choice of a
// drop-down list, and runs the owner's command for a button.
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QListWidget;
class QHBoxLayout;
class QVBoxLayout;
class QToolButton;
class CRibbonBar;

class CRibbonBarOwner {
public:
    virtual ~CRibbonBarOwner() = default;
    // A button was pressed.
    virtual void OnRibbonCommand(int id) {}
    // The state of an item: enabled and checked start true and false.
    virtual void OnRibbonUpdate(int id, bool& enabled, bool& checked) {}
    // The text a field shows.
    virtual void OnRibbonTextGet(int id, QString& text) {}
    // Whether the text typed in an editable field is taken; false restores the field.
    virtual bool OnRibbonTextVerify(int id, const QString& oldText, const QString& newText) { return true; }
    // A verified text was committed.
    virtual void OnRibbonTextSet(int id, const QString& text) {}
    // Fills the drop-down list of a field (item data in Qt::UserRole); false: no list opens.
    virtual bool OnRibbonListFill(int id, QListWidget& list) { return false; }
    // The user chose the list's current entry.
    virtual void OnRibbonListChoice(int id, QListWidget& list) {}
};

class CRibbonBar : public QWidget {
    Q_OBJECT

public:
    enum EKind { eLargeButton, eSmallButton, eLabel, eTextField, eReadOnlyField, eDropDownField };

    class CGroup;
    explicit CRibbonBar(QWidget* parent = nullptr);
    ~CRibbonBar() override;

    void SetOwner(CRibbonBarOwner* owner) { m_owner = owner; }

    // A new group at the end.
    CGroup* AddGroup(const QString& caption, const QIcon& image, int collapseLevel);
    // Removes every group.
    void Clear();
    int GetGroupCount() const { return int(m_groups.size()); }
    CGroup* GetGroup(int index) const { return m_groups.value(index); }

    // The item of the command id (the first one), null when none.
    QWidget* GetItem(int id) const;
    // Asks the owner again for every field's text and every item's state.
    void UpdateItems();
    // The same for the items of one command id.
    void RedrawCommandItems(int id);

    // Opens the drop-down list of the field; the open list, null when the owner fills none.
    QListWidget* OpenList(int id);
    // The entry `row` of the open list chosen (as a click on it does).
    void ChooseListEntry(int row);
    // Commits `text` in an editable field as the user does with Enter.
    void CommitText(int id, const QString& text);
    // Presses the button of the command.
    void Press(int id);

    // Whether the group is folded into its button.
    bool IsCollapsed(const CGroup* group) const;
    // Lays the groups out again for the bar's width.
    void Relayout();

    class CGroup {
    public:
        const QString& Caption() const { return m_caption; }
        int CollapseLevel() const { return m_level; }
        // A large button in a column of its own.
        QToolButton* AddLargeButton(int id, const QString& caption, const QIcon& image,
                                    const QString& tip = {});
        // Starts a new row of small items (rows stack in a column).
        void AddRow();
        // Small items on the current row (a row is started when there is none).
        QToolButton* AddSmallButton(int id, const QString& text, const QIcon& image = {},
                                    const QString& tip = {});
        QWidget* AddLabel(const QString& text);
        QWidget* AddTextField(int id, int width);
        QWidget* AddReadOnlyField(int id, int width);
        QWidget* AddDropDownField(int id, int width, int listHeight, int listWidth);

    private:
        friend class CRibbonBar;
        CGroup(CRibbonBar* bar, const QString& caption, const QIcon& image, int level);
        QHBoxLayout* CurrentRow();
        void Register(int id, EKind kind, QWidget* widget, int listHeight = 0, int listWidth = 0);

        CRibbonBar* m_bar;
        QString m_caption;
        QIcon m_image;
        int m_level;
        QWidget* m_frame = nullptr;   // the group as shown in the bar or in its popup
        QWidget* m_content = nullptr; // the items
        QHBoxLayout* m_columns = nullptr;
        QVBoxLayout* m_rowsColumn = nullptr;
        QHBoxLayout* m_row = nullptr;
        QToolButton* m_foldButton = nullptr;
        QWidget* m_popup = nullptr; // holds the frame while the group is folded
        bool m_collapsed = false;
    };

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct SItem {
        int id;
        EKind kind;
        QWidget* widget;
        int listHeight;
        int listWidth;
    };
    const SItem* Find(int id) const;
    void UpdateItem(const SItem& item);
    void OnFieldCommitted(const SItem& item);
    void ShowGroupPopup(CGroup* group);

    CRibbonBarOwner* m_owner = nullptr;
    QList<CGroup*> m_groups;
    QList<SItem> m_items;
    QHBoxLayout* m_layout;
    QWidget* m_listPopup = nullptr;
    QListWidget* m_list = nullptr;
    int m_listId = 0;
    bool m_updating = false;
    bool m_relayout = false;
};
