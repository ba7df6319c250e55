/*
 * Adds an icon button and five groups of radio buttons to the generic table form. The constructor
 * builds the groups from kGroups, and from then on a group's index links its texts, its buttons in
 * m_groups and its entry in m_choices. DoDataExchange moves the choices between buttons and
 * members, while ReadRecord and WriteRecord move them, with the icon index, between members and
 * row. CheckFields refuses a form in which a group has no choice.
 */
#include "warehouse/tables/CDlgStatoOrdine.h"

#include "controls/ImageStrip.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "platform/CRecordset.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CStatoOrdineSet.h"
#include "warehouse/tables/WarehouseTables.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgStatoOrdine, CDlgTabella)

namespace {

// The position of a button in its group, not its ID, is the value stored in the row. In the first
// group "Non evaso" is 0, "Parzialmente evaso" 1 and "Evaso" 2, although their IDs are 9551, 9552
// and 9550. Reordering the buttons would therefore change the meaning of the rows already saved.
struct SGroup {
    const char* caption;
    const char* check; // the field the check names
    struct {
        int id;
        const char* text;
    } buttons[4];
};

// In the order of m_groups; a button id 0 ends a group.
const SGroup kGroups[] = {
    {"Avanzamento ordine",
     "Avanzamento ordine",
     {{9551, "Non evaso"}, {9552, "Parzialmente evaso"}, {9550, "Evaso"}, {0, nullptr}}},
    {"Risposta destinatario",
     "Risposta destinatario",
     {{9555, "Senza risposta"}, {9556, "Parzialmente accettato"}, {9554, "Accettato"}, {9557, "Rifiutato"}}},
    {"Invio ordine", "Invio ordine", {{9559, "Non inviato"}, {9558, "Inviato"}, {0, nullptr}, {0, nullptr}}},
    {"Accettazione mittente",
     "Accettazione mittente",
     {{9547, "Non accettato"}, {9548, "Accettato"}, {0, nullptr}, {0, nullptr}}},
    {"Apertura ordine", "Apertura ordine", {{9553, "Chiuso"}, {9549, "Aperto"}, {0, nullptr}, {0, nullptr}}},
};

// The picker gets both strips; the button is drawn from the large one, cut into pictures of 32 by
// 32 pixels.
constexpr UINT kLargeIcons = 11326;
constexpr UINT kSmallIcons = 11327;

} // namespace

CDlgStatoOrdine::CDlgStatoOrdine(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::StatoOrdine(), parent, database) {
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(new QLabel(QStringLiteral("Icona"), this));
    m_btnIcona = new QPushButton(this);
    m_btnIcona->setIconSize(QSize(32, 32));
    m_btnIcona->setFixedSize(44, 44);
    CDialogItem::SetID(m_btnIcona, 9642);
    connect(m_btnIcona, &QPushButton::clicked, this, [this] { OnSoIcona(); });
    iconRow->addWidget(m_btnIcona);
    iconRow->addStretch();
    MainLayout()->addLayout(iconRow);
    auto* grid = new QGridLayout;
    int g = 0;
    for (const SGroup& group : kGroups) {
        auto* box = new QGroupBox(QString::fromUtf8(group.caption), this);
        auto* boxLayout = new QVBoxLayout(box);
        QList<QAbstractButton*> buttons;
        for (const auto& b : group.buttons) {
            // Groups with fewer than four buttons are padded with ID 0, which must not become a
            // button.
            if (!b.id)
                break;
            auto* radio = new QRadioButton(QString::fromUtf8(b.text), box);
            CDialogItem::SetID(radio, b.id);
            boxLayout->addWidget(radio);
            buttons << radio;
        }
        m_groups << buttons;
        // Two boxes to a row: group 3 goes to row 1, column 1, and group 4 alone to row 2, column
        // 0.
        grid->addWidget(box, g / 2, g % 2);
        ++g;
    }
    MainLayout()->addLayout(grid);
}

// An index outside the strip clears the button. This covers -1, for no icon, and a strip that came
// back empty; with 10 pictures the indexes 0 to 9 are shown.
void CDlgStatoOrdine::ShowIcon() {
    const QList<QPixmap> icons = LoadImageStrip(kLargeIcons, 32, 32);
    m_btnIcona->setIcon(m_lIcona >= 0 && m_lIcona < icons.size() ? QIcon(icons.at(int(m_lIcona))) : QIcon());
}

bool CDlgStatoOrdine::OnEventPreLoad() {
    // Before a row is read, and for a new state, the button shows the first icon while no
    // icon is chosen yet.
    const QList<QPixmap> icons = LoadImageStrip(kLargeIcons, 32, 32);
    // first() must not be called on an empty list, so the button is left as it is when the strip
    // gives no pictures.
    if (!icons.isEmpty())
        m_btnIcona->setIcon(QIcon(icons.first()));
    return CDlgTabella::OnEventPreLoad();
}

// Cancelling the picker changes neither the picture nor the index. After OK the index is kept in
// m_lIcona, and WriteRecord stores it later.
void CDlgStatoOrdine::OnSoIcona() {
    CDlgSelezionaIcona picker(this, GetDatabase());
    picker.SetIdSmallImageList(kSmallIcons);
    picker.SetIdLargeImageList(kLargeIcons);
    if (picker.DoModal() != IDOK)
        return;
    m_btnIcona->setIcon(picker.GetExtractedIcon());
    m_lIcona = picker.GetExtractedIconIndex();
}

void CDlgStatoOrdine::DoDataExchange(CDataExchange* pDX) {
    CDlgTabella::DoDataExchange(pDX);
    // m_choices has room for exactly the five groups of kGroups. A sixth group needs a larger
    // array and its own column in ReadRecord and WriteRecord.
    for (int g = 0; g < m_groups.size(); ++g)
        DDX_Radio(pDX, m_groups.at(g), m_choices[g]);
}

void CDlgStatoOrdine::ReadRecord(CRecordset& rs) {
    CDlgTabella::ReadRecord(rs);
    // The cast is not checked at run time: it relies on the table description passed to the base
    // class working with a CStatoOrdineSet.
    auto& set = static_cast<CStatoOrdineSet&>(rs);
    // The member is taken by reference because the set recognises a field by its address; a copy
    // would not be found. A NULL becomes -1, which leaves the group without a checked button.
    const auto value = [&rs](long& member) { return rs.IsFieldNull(&member) ? -1 : int(member); };
    m_lIcona = rs.IsFieldNull(&set.m_ICONA) ? -1 : set.m_ICONA;
    m_choices[0] = value(set.m_O_STATO_AVANZAMENTO);
    m_choices[1] = value(set.m_O_RISPOSTA_DESTINATARIO);
    m_choices[2] = value(set.m_O_INVIO);
    m_choices[3] = value(set.m_O_ACCETTAZIONE_RICHIEDENTE);
    m_choices[4] = value(set.m_O_APERTO_CHIUSO);
    // The state's own icon, none when it has none.
    ShowIcon();
}

void CDlgStatoOrdine::WriteRecord(CRecordset& rs) {
    CDlgTabella::WriteRecord(rs);
    auto& set = static_cast<CStatoOrdineSet&>(rs);
    // The null flag is cleared after the value is set, so that a column that was NULL takes the
    // new value. Here too the reference keeps the field's own address.
    const auto write = [&rs](long& member, long value) {
        member = value;
        rs.SetFieldNull(&member, FALSE);
    };
    write(set.m_ICONA, m_lIcona);
    write(set.m_O_STATO_AVANZAMENTO, m_choices[0]);
    write(set.m_O_RISPOSTA_DESTINATARIO, m_choices[1]);
    write(set.m_O_INVIO, m_choices[2]);
    write(set.m_O_ACCETTAZIONE_RICHIEDENTE, m_choices[3]);
    write(set.m_O_APERTO_CHIUSO, m_choices[4]);
}

// Checks the name first, then the groups in the order of the form, and leaves the remaining checks
// to the base class. It reads m_choices, so the exchange from the controls must come before.
bool CDlgStatoOrdine::CheckFields() {
    if (Value(QStringLiteral("NOME")).isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire un valore per il campo Descrizione"),
                      MB_ICONEXCLAMATION);
        Edit(QStringLiteral("NOME"))->setFocus();
        return false;
    }
    for (int g = 0; g < m_groups.size(); ++g) {
        // -1 means that no button of the group is checked. The message takes the group's name from
        // the same index: a missing choice in group 2 asks for "Invio ordine".
        if (m_choices[g] < 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare uno stato per il campo %1")
                              .arg(QString::fromUtf8(kGroups[g].check)),
                          MB_ICONEXCLAMATION);
            return false;
        }
    }
    return CDlgTabella::CheckFields();
}
