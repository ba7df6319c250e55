/*
 * Page of the article card for pack size, density, duty, RAEE and the measures of the article and
 * its package. The constructor builds the controls, OnEventPreLoad sets their precision from the
 * configuration, DoDataExchange moves values between them and the article in m_pArticolo, and
 * OnEventPostLoad brings the density field in line with its check box. The volume buttons read the
 * controls into the article, compute there, and write everything back to the screen.
 */
#include "warehouse/articles/CChildArticoloDimensioni.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildArticoloDimensioni, CDorvoChildDialog)

CChildArticoloDimensioni::CChildArticoloDimensioni(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(8197, parent, database) {
    // Creates a numeric field and gives it its dialog item id in one step.
    auto number = [this](int id) {
        auto* edit = new CDecimalNumEdit(this);
        CDialogItem::SetID(edit, id);
        return edit;
    };
    m_editPezziConfezione = new QLineEdit(this);
    CDialogItem::SetID(m_editPezziConfezione, 8525);
    m_checkGestisciDensita = new QCheckBox(QStringLiteral("Gestisci densità"), this);
    CDialogItem::SetID(m_checkGestisciDensita, 8463);
    m_editDensita = number(8462);
    m_editDazio = new CDecimalPercentageEdit(this);
    CDialogItem::SetID(m_editDazio, 9442);
    m_editRaee = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editRaee, 9443);
    m_editArtLunghezza = number(9424);
    m_editArtLarghezza = number(9426);
    m_editArtAltezza = number(9427);
    m_editArtPeso = number(9752);
    m_editArtVolume = number(8984);
    m_btnVolumeArticolo = new QPushButton(QStringLiteral("Calcola volume"), this);
    CDialogItem::SetID(m_btnVolumeArticolo, 9428);
    m_editConfLunghezza = number(9438);
    m_editConfLarghezza = number(9439);
    m_editConfAltezza = number(9440);
    m_editConfPeso = number(9436);
    m_editConfVolume = number(9437);
    m_btnVolumeConfezione = new QPushButton(QStringLiteral("Calcola volume"), this);
    CDialogItem::SetID(m_btnVolumeConfezione, 9441);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pezzi per conf."), this), 0, 0);
    layout->addWidget(m_editPezziConfezione, 0, 1);
    layout->addWidget(m_checkGestisciDensita, 0, 2);
    layout->addWidget(m_editDensita, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("% DAZIO"), this), 1, 0);
    layout->addWidget(m_editDazio, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("RAEE"), this), 1, 2);
    layout->addWidget(m_editRaee, 1, 3);
    // Builds a titled box with one row per field and the button below the last: five fields take
    // rows 0 to 4 and the button row 5. The fields were created as children of the page; adding
    // them to the grid makes them children of the box.
    auto group = [this](const QString& title, const QList<QPair<QString, QWidget*>>& fields,
                        QPushButton* button) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const auto& [label, field] : fields) {
            grid->addWidget(new QLabel(label, box), row, 0);
            grid->addWidget(field, row++, 1);
        }
        grid->addWidget(button, row, 1);
        return box;
    };
    layout->addWidget(group(QStringLiteral("Dimensioni articolo"),
                            {{QStringLiteral("Lunghezza CM"), m_editArtLunghezza},
                             {QStringLiteral("Larghezza CM"), m_editArtLarghezza},
                             {QStringLiteral("Altezza CM"), m_editArtAltezza},
                             {QStringLiteral("Peso KG"), m_editArtPeso},
                             {QStringLiteral("Volume M3"), m_editArtVolume}},
                            m_btnVolumeArticolo),
                      2, 0, 1, 2);
    layout->addWidget(group(QStringLiteral("Dimensioni confezione"),
                            {{QStringLiteral("Lunghezza CM"), m_editConfLunghezza},
                             {QStringLiteral("Larghezza CM"), m_editConfLarghezza},
                             {QStringLiteral("Altezza CM"), m_editConfAltezza},
                             {QStringLiteral("Peso KG"), m_editConfPeso},
                             {QStringLiteral("Volume M3"), m_editConfVolume}},
                            m_btnVolumeConfezione),
                      2, 2, 1, 2);
    // The empty row 3 takes the spare height, which keeps the boxes at the top.
    layout->setRowStretch(3, 1);
    // The density row shows only where the configuration asks for it.
    m_checkGestisciDensita->setVisible(false);
    m_editDensita->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_editPezziConfezione, m_editArtVolume, m_editArtLunghezza, m_editArtLarghezza, m_editArtAltezza,
             m_editConfPeso, m_editConfVolume, m_editConfLunghezza, m_editConfLarghezza, m_editConfAltezza,
             m_editDazio, m_editRaee, m_editArtPeso})
        PartnerFormUi::PaintOptional(w);

    connect(m_btnVolumeArticolo, &QPushButton::clicked, this, [this] { OnCalcolaVolumeArticolo(); });
    connect(m_btnVolumeConfezione, &QPushButton::clicked, this, [this] { OnCalcolaVolumeConfezione(); });
    // clicked fires on a user action and not on setChecked, so loading an article does not run the
    // handler; OnEventPostLoad calls it for that case.
    connect(m_checkGestisciDensita, &QCheckBox::clicked, this, [this] { OnGestisciDensita(); });
}

CChildArticoloDimensioni::~CChildArticoloDimensioni() = default;

bool CChildArticoloDimensioni::OnEventPreLoad() {
    // These values stay in force when the configuration cannot be read: two decimals for the RAEE
    // amount and density hidden. If only the second read fails, the price precision already read
    // is kept. The error is shown and the page still loads.
    int prezzi = 2;
    int densita = 0;
    try {
        prezzi = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
        densita = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/articolo/densita"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Measures, weights and volumes share a precision of 3, the same as the rounding in the volume
    // handlers; density gets 5, duty 2 and RAEE the configured price precision.
    for (CDecimalNumEdit* edit :
         {m_editArtLunghezza, m_editArtLarghezza, m_editArtAltezza, m_editArtPeso, m_editArtVolume,
          m_editConfLunghezza, m_editConfLarghezza, m_editConfAltezza, m_editConfPeso, m_editConfVolume})
        edit->Init(Decimal(0), 3, false);
    m_editDensita->Init(Decimal(0), 5, false);
    m_editDazio->Init(Decimal(0), 2, false);
    m_editRaee->Init(Decimal(0), prezzi, false);
    // Remembered for OnEventPostLoad, which touches the density only when its controls are shown.
    m_bDensita = densita != 0;
    if (m_bDensita) {
        m_checkGestisciDensita->setVisible(true);
        m_editDensita->setVisible(true);
    }
    return true;
}

// Applies the check box state to the freshly loaded article: when it is not ticked, a density
// still stored with the article is set to zero and the field is disabled.
bool CChildArticoloDimensioni::OnEventPostLoad() {
    // Hidden, the density stays as loaded.
    if (m_bDensita)
        OnGestisciDensita();
    return true;
}

// Moves one decimal in the direction set by m_bSaveAndValidate: on load the value goes into the
// control, on save the control goes into the value.
void CChildArticoloDimensioni::ScambiaDecimale(CDataExchange* pDX, CDecimalNumEdit* edit, Decimal& value) {
    pDX->PrepareEditCtrl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->Set_Number(value);
        return;
    }
    // Update takes in what was typed before the refusal is looked at, and Fail reports a refused
    // entry ahead of the assignment below.
    edit->Update(true);
    if (!edit->Refusal().isEmpty())
        pDX->Fail(edit->Refusal());
    value = edit->Get_Number();
}

void CChildArticoloDimensioni::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    // Until an article is attached there is nothing to exchange, and the page's own fields are
    // left alone.
    if (!m_pArticolo)
        return;
    CDomainArticolo& a = *m_pArticolo;
    DDX_Text(pDX, m_editPezziConfezione, a.Ref_PEZZI_X_CONFEZIONE());
    // Flag and density pass through local copies and are stored with the setters only when saving,
    // after both controls have been read. The other fields are exchanged straight into the article
    // by reference.
    long gestisci = a.Get_GESTISCI_DENSITA();
    DDX_Check(pDX, m_checkGestisciDensita, gestisci);
    Decimal densita = a.Get_DENSITA();
    ScambiaDecimale(pDX, m_editDensita, densita);
    if (pDX->m_bSaveAndValidate) {
        a.Set_GESTISCI_DENSITA(gestisci);
        a.Set_DENSITA(densita);
    }
    ScambiaDecimale(pDX, m_editDazio, a.Ref_PERCENTUALE_DAZIO());
    ScambiaDecimale(pDX, m_editRaee, a.Ref_RAEE_EURO());
    ScambiaDecimale(pDX, m_editArtLunghezza, a.Ref_ART_LUNGHEZZA_CM());
    ScambiaDecimale(pDX, m_editArtLarghezza, a.Ref_ART_LARGHEZZA_CM());
    ScambiaDecimale(pDX, m_editArtAltezza, a.Ref_ART_ALTEZZA_CM());
    ScambiaDecimale(pDX, m_editArtPeso, a.Ref_ART_PESO_KG());
    ScambiaDecimale(pDX, m_editArtVolume, a.Ref_ART_VOLUME_M3());
    ScambiaDecimale(pDX, m_editConfLunghezza, a.Ref_CONF_LUNGHEZZA_CM());
    ScambiaDecimale(pDX, m_editConfLarghezza, a.Ref_CONF_LARGHEZZA_CM());
    ScambiaDecimale(pDX, m_editConfAltezza, a.Ref_CONF_ALTEZZA_CM());
    ScambiaDecimale(pDX, m_editConfPeso, a.Ref_CONF_PESO_KG());
    ScambiaDecimale(pDX, m_editConfVolume, a.Ref_CONF_VOLUME_M3());
}

// Computes the article volume from what is on screen now. It runs on the button only; editing a
// measure afterwards does not refresh the volume.
void CChildArticoloDimensioni::OnCalcolaVolumeArticolo() {
    // The typed measures must reach the article before the product is taken; if the exchange
    // fails, the volume stays as it was.
    if (!m_pArticolo || !UpdateData(TRUE))
        return;
    CDomainArticolo& a = *m_pArticolo;
    // Centimetres multiplied give cubic centimetres, and a million of them make a cubic metre: 50
    // x 40 x 30 is 60000, divided by 1000000 gives 0.06.
    a.Ref_ART_VOLUME_M3() =
        (a.Get_ART_LARGHEZZA_CM() * a.Get_ART_LUNGHEZZA_CM() * a.Get_ART_ALTEZZA_CM() / Decimal(1000000))
            .Round3(3);
    // Rewrites all the fields from the article, which loses no typing because the exchange above
    // has already stored it.
    UpdateData(FALSE);
}

void CChildArticoloDimensioni::OnCalcolaVolumeConfezione() {
    if (!m_pArticolo || !UpdateData(TRUE))
        return;
    CDomainArticolo& a = *m_pArticolo;
    a.Ref_CONF_VOLUME_M3() =
        (a.Get_CONF_LARGHEZZA_CM() * a.Get_CONF_LUNGHEZZA_CM() * a.Get_CONF_ALTEZZA_CM() / Decimal(1000000))
            .Round3(3);
    UpdateData(FALSE);
}

// Ticked, the field is only enabled and keeps its number. Unticked, the density is lost: ticking
// the box again starts from zero, not from the earlier value.
void CChildArticoloDimensioni::OnGestisciDensita() {
    if (m_checkGestisciDensita->isChecked()) {
        m_editDensita->setEnabled(true);
        return;
    }
    if (m_pArticolo) {
        m_pArticolo->Set_GESTISCI_DENSITA(0);
        m_pArticolo->Set_DENSITA(Decimal(0));
    }
    // The control is cleared along with the article, since the next save reads the density from
    // the control and would otherwise store the old number again.
    m_editDensita->Set_Number(Decimal(0));
    m_editDensita->setEnabled(false);
}
