/*
 * Checks how selection and action listeners are called, using a small selector that fires its own
 * listener array. Choosing an id changes the shown value and notifies the listeners, while the
 * stored id changes only through SetID or Save. The owner registers one listener when it is built
 * and a second from inside the first notification, so the array grows while it is being walked.
 * Each call is logged as tag and id, which makes the order of calls visible.
 */
#include "framework/application/CDorvoActionPerformedListener.h"
#include "framework/autowindows/CDorvoAutoChildSelect.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A selector as module libraries write them: the stored id and the chosen one.
class CTestSelector : public CDorvoAutoChildSelect {
public:
    explicit CTestSelector(QWidget* parent) : CDorvoAutoChildSelect(5000, parent, nullptr) {}
    long GetID() const override { return m_id; }
    void SetID(long id) override { m_id = id; }
    bool Create(QWidget* parent) override { return CDorvoAutoChildSelect::Create(5000, parent); }
    void Select() override { m_shown = m_id; }
    long Save() override {
        m_id = m_shown;
        return m_id;
    }
    // The shown id is set before the listeners run, so a listener that looks at the selector finds
    // the new choice.
    void Choose(long id) {
        m_shown = id;
        FireSelectionChanged(m_arrSelectionChangedListener, id);
    }
    long m_id = -1;
    long m_shown = -1;
};

// An owner with a nested listener that forwards to its handler; the handler of the first
// notification appends another listener.
class COwner {
public:
    class CListener : public CDorvoSelectionChangedListener {
    public:
        CListener(COwner* owner, int tag) : m_owner(owner), m_tag(tag) {}
        void OnSelectionChanged(long id) override { m_owner->OnChanged(m_tag, id); }

    private:
        COwner* m_owner;
        int m_tag;
    };

    // The array holds pointers to members of this object, so the owner must stay at its address
    // for as long as the source can fire.
    explicit COwner(CTestSelector& source) : m_source(source) {
        source.m_arrSelectionChangedListener.append(&m_first);
    }
    void OnChanged(int tag, long id) {
        m_calls << QString("%1:%2").arg(tag).arg(id);
        // The flag limits the append to the first notification; without it every later one would
        // register the second listener again.
        if (tag == 1 && !m_added) {
            m_added = true;
            m_source.m_arrSelectionChangedListener.append(&m_second);
        }
    }

    CTestSelector& m_source;
    CListener m_first{this, 1};
    CListener m_second{this, 2};
    bool m_added = false;
    QStringList m_calls;
};

class CCounter : public CDorvoActionPerformedListener {
public:
    void OnActionPerformed() override { ++m_count; }
    int m_count = 0;
};

} // namespace

TEST(ListenerTest, AListenerAddedDuringANotificationIsCalledFromTheNextOne) {
    QWidget form;
    CTestSelector selector(&form);
    COwner owner(selector);
    selector.Choose(7);
    EXPECT_EQ(owner.m_calls.join(' '), "1:7");
    // Both listeners are now called, in the order they were added. The id -1, meaning no
    // selection, is notified like any other.
    selector.Choose(-1);
    EXPECT_EQ(owner.m_calls.join(' '), "1:7 1:-1 2:-1");
    EXPECT_EQ(selector.Save(), -1);
}

TEST(ListenerTest, SelectorsStartOptionalAndFireOnlyTheirListeners) {
    CCounter counter;
    CDorvoActionPerformedListenerArray none;
    FireActionPerformed(none);
    // Registering the same listener twice is allowed, and it is then called twice.
    CDorvoActionPerformedListenerArray twice{&counter, &counter};
    FireActionPerformed(twice);
    EXPECT_EQ(counter.m_count, 2);

    CTestSelector selector(nullptr);
    EXPECT_FALSE(selector.IsMandatory());
    selector.SetMandatory(true);
    EXPECT_TRUE(selector.IsMandatory());
    selector.Choose(3); // no listener yet: nothing to tell
    selector.SetID(8);
    // Select copies the stored 8 over the 3 chosen before; without this step Save would return 3.
    selector.Select();
    EXPECT_EQ(selector.Save(), 8);
}
