#pragma once
// The fixture of the zones' and streets' windows: two towns of the province of Lecco, three
// zones, and streets by statement; the postal-zone tree and the zone list scripted.
#include "partners/tables/CDlgSelezioneZonaPostale.h"
#include "partners/tables/CZonaPostaleTreeCtrl.h"
#include "platform/testing/QStringPrinter.h"
#include "warehouse/tests/RefTableFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

class StreetFixture : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        for (const char* s : {
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (7, 'Lecco', '23900', 97)",
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (8, 'Malgrate', '23864', 97)",
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (1, 'CENTRO')",
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (2, 'NORD')",
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (3, 'SUD')",
                 // New zones and streets take keys after those of the fixture.
                 "ALTER SEQUENCE GEN_ZONA_ID RESTART WITH 100",
                 "ALTER SEQUENCE GEN_VIA_ID RESTART WITH 100",
             })
            sql(s);
    }
    // A street of the town, in use or not, in the zones.
    void street(long id, const char* name, long town, long inUse, std::initializer_list<long> zones) {
        db().ExecuteSQL("INSERT INTO VIA (ID, DESCRIZIONE, ID_ZONA_POSTALE, F_IN_USO) VALUES (?, ?, ?, ?)",
                        {qlonglong(id), QString::fromUtf8(name), qlonglong(town), qlonglong(inUse)});
        for (long zone : zones)
            db().ExecuteSQL("INSERT INTO VIA_ZONA (ID_VIA, ID_ZONA) VALUES (?, ?)", {qlonglong(id), qlonglong(zone)});
    }
    QStringList zonesOf(long street) {
        return rows(QStringLiteral("SELECT ID_ZONA FROM VIA_ZONA WHERE ID_VIA = %1 ORDER BY ID_ZONA").arg(street));
    }
    // A form a scripted step should have closed is closed here, so that the test fails
    // instead of waiting on it.
    static void mustBeClosed(QDialog* form) {
        if (!form->isVisible())
            return;
        ADD_FAILURE() << "the form is still open: " << form->windowTitle().toStdString();
        form->done(IDCANCEL);
    }
    static void typeInto(QLineEdit* edit, const char* text) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    // Picks, in the postal-zone tree that shows next, the postal zone of the province of Lecco
    // (region 3, province 97), in the tree sorted by name.
    static void pickPostalZone(long id) {
        whenShown<CDlgSelezioneZonaPostale>([id](CDlgSelezioneZonaPostale* dlg) {
            CZonaPostaleTreeCtrl& tree = *dlg->m_tree;
            EXPECT_EQ(tree.GetItemSortString(), QString("NOME"));
            auto child = [&tree](QTreeWidgetItem* parent, long key) -> QTreeWidgetItem* {
                tree.setCurrentItem(parent);
                parent->setExpanded(true);
                for (int i = 0; i < parent->childCount(); ++i)
                    if (long(tree.GetItemId(parent->child(i))) == key)
                        return parent->child(i);
                return nullptr;
            };
            QTreeWidgetItem* region = child(tree.topLevelItem(0), 3);
            QTreeWidgetItem* province = region ? child(region, 97) : nullptr;
            QTreeWidgetItem* zone = province ? child(province, id) : nullptr;
            EXPECT_NE(zone, nullptr) << id;
            if (zone)
                tree.setCurrentItem(zone);
            dlg->OnOK();
            mustBeClosed(dlg);
        });
    }
};
