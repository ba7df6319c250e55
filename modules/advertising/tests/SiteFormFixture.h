#pragma once
// The fixture of the advertising tables' tests: the reference tables' fixture with what
// driving a list and its form needs.
#include "framework/reftables/CDlgListaTabella.h"
#include "framework/reftables/CDlgTabella.h"
#include "warehouse/tests/RefTableFixture.h"

#include <QLineEdit>
#include <QTest>

class SiteFormFixture : public RefTableFixture {
protected:
    static void selectOnly(CDlgListaTabella* list, int row) {
        list->List().UnselectAllItems();
        list->List().SelectItem(row, true);
    }
    // Types into the field's edit, after clearing it.
    static void typeInto(QLineEdit* edit, const char* text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // OK on the form; whether it stayed open (then it is given up, the question on the
    // changed fields answered Yes).
    bool confirmStaysOpen(CDlgTabella* form) {
        click(form, IDOK);
        const bool open = form->isVisible();
        if (open) {
            m_boxes.Answer(IDYES);
            click(form, IDCANCEL);
            EXPECT_EQ(m_boxes.LastText(), QString("I dati inseriti andranno persi.\n\nAnnullare comunque?"));
        }
        return open;
    }
};
