#pragma once
// What the search views share besides their bases: the colours of the filter fields, the
// selectors put on placeholder controls, the popup menu under a button, the floating pane
// tied to a push-like button, the enabling of the row commands and the rows appended in
// batches.
#include <QObject>
#include <QPointer>

class CDataExchange;
class CDatabase;
class CDorvoAutoChildSelect;
class QAbstractButton;
class QMenu;
class QWidget;

namespace SearchViewSupport {

// The colour classes of the filter and input fields.
enum class EFieldClass {
    None,                // the platform's colours
    MandatorySelection,  // RGB(235, 231, 254)
    OptionalSelection,   // RGB(230, 247, 179)
    OptionalEdit,        // RGB(193, 253, 157)
};
// Paints the field's background with its class's colour (None: back to the default).
void PaintField(QWidget* field, EFieldClass fieldClass);

// Puts `child` where the placeholder is (its rectangle, its place among the siblings, shown);
// with `takeId` the child takes the placeholder's id and the placeholder goes. A missing
// placeholder leaves the child where it is; false then.
bool ReplacePlaceHolder(QWidget* parent, QWidget* placeholder, QWidget* child, bool takeId);

// The selector on the view's placeholder `placeholderId`: created the first time (with the
// database, as the view's child, on the placeholder with its id when the view has one); then
// storing runs its Save, loading its Select.
void DDX_ChildSelect(CDataExchange* pDX, QWidget* view, CDatabase* database, int placeholderId,
                     CDorvoAutoChildSelect* selector);

// Shows the menu with its right edge on the button's right edge, under the button, which
// stays drawn pressed while the menu is open. The chosen action, or null.
class QAction* PopupUnderButton(QMenu* menu, QAbstractButton* button);

// Enables or disables the row commands of a search view: 100 new, 101 modify, 102 show,
// 103 delete (a missing button is skipped).
void AbilitaPulsanti(QWidget* view, bool nuovo, bool modifica, bool mostra, bool elimina);

// How many rows a view appends before it writes the found counter and lets the list paint.
constexpr int kRowBatch = 256;

} // namespace SearchViewSupport

// A floating pane tied to a push-like (checkable) button of a view: while the button is
// pressed and the view active the pane floats under the button's right edge; it hides when
// the button is released or the view loses activation, and goes with the view.
class CFloatingPane : public QObject {
    Q_OBJECT
public:
    CFloatingPane(QWidget* view, QAbstractButton* button, QWidget* pane);
    ~CFloatingPane() override;

    QWidget* Pane() const { return m_pane; }
    // The button's state changed.
    void OnButton();
    // The view gained or lost activation.
    void OnActivateView(bool active);
    // The pane goes now (the view is being destroyed).
    void Destroy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void Watch();

    QPointer<QWidget> m_view;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_pane;
    QPointer<QObject> m_watched;
    bool m_bActive = true;
};
