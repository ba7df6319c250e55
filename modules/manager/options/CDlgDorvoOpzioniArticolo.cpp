/*
 * Builds the page for article settings: on/off flags, a price list multiplier and four alike
 * groups that choose how codes are suggested and how long they are. The groups come from one table
 * in the constructor and live in m_groups, which the later methods loop over, so a further level
 * needs a table row and no new code in them. The dialog constructs the page, collects Keys(),
 * hands back the stored values and then lets the page load them. On OK the exchange checks the
 * multiplier, and Write turns the members and lists into key and value pairs.
 */
#include "manager/options/CDlgDorvoOpzioniArticolo.h"

#include "controls/CExtComboBox.h"
#include "controls/CNumEdit.h"
#include "framework/autowindows/DDX_Controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace opz_art {
// Shared by Keys, OnEventLoad and Write. The flag keys, in contrast, are spelled out twice, in
// MakeFlag and in Keys, and the two spellings have to match for the stored value to be found.
const QString kMoltiplicatore = QStringLiteral("default/articolo/moltiplicatorelistino");
}

CDlgDorvoOpzioniArticolo::CDlgDorvoOpzioniArticolo(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    auto* layout = new QGridLayout(Body());

    auto* foto = new QGroupBox(QStringLiteral("Immagini/foto"), this);
    auto* fotoLayout = new QVBoxLayout(foto);
    fotoLayout->addWidget(MakeFlag(QStringLiteral("default/articolo/foto"), 10435,
                                   QStringLiteral("Associa foto agli articoli")));
    fotoLayout->addWidget(MakeFlag(QStringLiteral("default/categoria/foto"), 10431,
                                   QStringLiteral("Associa foto alle categorie")));
    fotoLayout->addWidget(MakeFlag(QStringLiteral("default/reparto/associasocieta"), 10514,
                                   QStringLiteral("Associa una società ad un reparto")));
    fotoLayout->addWidget(MakeFlag(QStringLiteral("default/categoria/associareparto"), 10511,
                                   QStringLiteral("Associa le categorie ai reparti")));
    fotoLayout->addWidget(MakeFlag(QStringLiteral("default/famiglia/foto"), 10436,
                                   QStringLiteral("Associa foto alle famiglie")));
    fotoLayout->addWidget(MakeFlag(QStringLiteral("default/famiglia/associacategoria"), 10457,
                                   QStringLiteral("Associa le famiglie alle categorie")));
    fotoLayout->addWidget(
        MakeFlag(QStringLiteral("default/gruppo/foto"), 10433, QStringLiteral("Associa foto ai gruppi")));
    fotoLayout->addWidget(MakeFlag(QStringLiteral("default/gruppo/associafamiglia"), 10459,
                                   QStringLiteral("Associa i gruppi alle famiglie")));
    // Takes rows 0 and 1 of the left column. The price lists and the loose checks fill the same
    // two rows on the right, and the code groups span both columns in row 2.
    layout->addWidget(foto, 0, 0, 2, 1);

    auto* listini = new QGroupBox(QStringLiteral("Listini"), this);
    auto* listiniLayout = new QVBoxLayout(listini);
    listiniLayout->addWidget(MakeFlag(QStringLiteral("default/articolo/listinimultipli"), 10434,
                                      QStringLiteral("Gestisci listini multipli")));
    auto* molt = new QHBoxLayout;
    m_editMoltiplicatore = new CNumEdit(listini);
    CDialogItem::SetID(m_editMoltiplicatore, 10454);
    // Starts at 1 with two decimals, the same number of decimals that Write puts into the text.
    m_editMoltiplicatore->Init(1.0, 2, false);
    auto* moltLabel = new QLabel(QStringLiteral("Molt. prezzo listino"), listini);
    moltLabel->setBuddy(m_editMoltiplicatore);
    molt->addWidget(moltLabel);
    molt->addWidget(m_editMoltiplicatore);
    listiniLayout->addLayout(molt);
    layout->addWidget(listini, 0, 1);

    // One row per level. The first three ids go to the radio buttons in the order of the captions,
    // the fourth to the length list, and they are not ascending: for articles 10463 is "Non
    // suggerire" and 10460 the list. The last number is the greatest length offered, 13 for
    // articles and 10 for the others.
    const struct {
        const char* title;
        const char* level;
        int ids[4];
        int last;
    } groups[] = {{"Codice articolo", "articolo", {10463, 10461, 10462, 10460}, 13},
                  {"Codice categoria", "categoria", {10467, 10465, 10466, 10464}, 10},
                  {"Codice famiglia", "famiglia", {10471, 10469, 10470, 10468}, 10},
                  {"Codice gruppo", "gruppo", {10475, 10473, 10474, 10472}, 10}};
    auto* codes = new QGridLayout;
    int index = 0;
    for (const auto& g : groups) {
        auto* box = new QGroupBox(QString::fromUtf8(g.title), this);
        auto* boxLayout = new QVBoxLayout(box);
        CCodeGroup group;
        // The level is a part of the key: "articolo" gives default/articolo/autocodice for the
        // choice and default/articolo/ncifre for the length.
        group.keyAuto = QStringLiteral("default/%1/autocodice").arg(QLatin1String(g.level));
        group.keyDigits = QStringLiteral("default/%1/ncifre").arg(QLatin1String(g.level));
        const char* captions[] = {"Non suggerire", "Suggerisci codice numerico",
                                  "Suggerisci codice alfanumerico"};
        // The button's position is the stored choice: 0 no suggestion, 1 numeric, 2 alphanumeric.
        // A new choice belongs at the end, or stored numbers would change their meaning.
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(captions[i]), box);
            CDialogItem::SetID(radio, g.ids[i]);
            boxLayout->addWidget(radio);
            group.radios << radio;
        }
        auto* digitsRow = new QHBoxLayout;
        group.digits = new CExtComboBox(box);
        CDialogItem::SetID(group.digits, g.ids[3]);
        for (int n = 1; n <= g.last; ++n)
            group.digits->AddString(QString::number(n));
        // No length is selected until a stored one is found. Write relies on this to tell an
        // untouched list from a chosen length.
        group.digits->SetCurSel(-1);
        auto* digitsLabel = new QLabel(QStringLiteral("N° di cifre o lettere"), box);
        digitsLabel->setBuddy(group.digits);
        digitsRow->addWidget(digitsLabel);
        digitsRow->addWidget(group.digits);
        boxLayout->addLayout(digitsRow);
        // "Non suggerire" disables the lengths, either suggestion enables them; the list keeps
        // its selection meanwhile.
        CExtComboBox* digits = group.digits;
        // The list pointer and the index are captured by value, because the group is a local of
        // this loop pass and m_groups keeps a copy of it. Clicks come from the user alone; the
        // state at opening is set in OnEventPostLoad.
        for (int i = 0; i < 3; ++i)
            connect(static_cast<QRadioButton*>(group.radios[i]), &QRadioButton::clicked, this,
                    [digits, i] { digits->setEnabled(i != 0); });
        m_groups << group;
        // Two boxes to a row: index 2, the families, lands in row 1, column 0.
        codes->addWidget(box, index / 2, index % 2);
        ++index;
    }
    layout->addLayout(codes, 2, 0, 1, 2);

    auto* checks = new QVBoxLayout;
    checks->addWidget(MakeFlag(QStringLiteral("default/articolo/formula/prezzovendita"), 10476,
                               QStringLiteral("Associa formula al prezzo di vendita")));
    checks->addWidget(MakeFlag(QStringLiteral("default/articolo/formula/costonetto"), 10396,
                               QStringLiteral("Associa formula al costo netto")));
    checks->addWidget(MakeFlag(QStringLiteral("default/articolo/codiceeanunico"), 10399,
                               QStringLiteral("Verifica l'unicità del codice EAN")));
    checks->addWidget(MakeFlag(QStringLiteral("default/articolo/codicealternativounico"), 10490,
                               QStringLiteral("Verifica unicità codice alternativo")));
    checks->addWidget(MakeFlag(QStringLiteral("default/articolo/densita"), 10486,
                               QStringLiteral("Abilita gestione densità")));
    layout->addLayout(checks, 1, 1);
}

CDlgDorvoOpzioniArticolo::~CDlgDorvoOpzioniArticolo() = default;

// Needs the constructor to have filled m_groups, since the code keys come from there. The dialog
// queries just what the pages list, so a flag left out here would look absent on loading even when
// it is stored.
QStringList CDlgDorvoOpzioniArticolo::Keys() const {
    QStringList keys = {QStringLiteral("default/articolo/foto"),
                        QStringLiteral("default/categoria/foto"),
                        QStringLiteral("default/reparto/associasocieta"),
                        QStringLiteral("default/categoria/associareparto"),
                        QStringLiteral("default/famiglia/foto"),
                        QStringLiteral("default/famiglia/associacategoria"),
                        QStringLiteral("default/gruppo/foto"),
                        QStringLiteral("default/gruppo/associafamiglia"),
                        QStringLiteral("default/articolo/listinimultipli"),
                        opz_art::kMoltiplicatore,
                        QStringLiteral("default/articolo/formula/prezzovendita"),
                        QStringLiteral("default/articolo/formula/costonetto"),
                        QStringLiteral("default/articolo/codiceeanunico"),
                        QStringLiteral("default/articolo/codicealternativounico"),
                        QStringLiteral("default/articolo/densita")};
    // Two keys for each group, eight in all, which makes 23 with the fourteen flags and the
    // multiplier.
    for (const CCodeGroup& group : m_groups)
        keys << group.keyAuto << group.keyDigits;
    return keys;
}

// Reads from the values the dialog fetched for all its pages, not from the database. Text that is
// no number turns the multiplier into 0, which is shown as it is and must be corrected before OK
// is accepted.
bool CDlgDorvoOpzioniArticolo::OnEventLoad() {
    ReadFlags();
    // An absent multiplier is 1: a multiplier of 0 would make every computed sale price 0.
    if (Has(opz_art::kMoltiplicatore))
        m_dMoltiplicatore = Value(opz_art::kMoltiplicatore).trimmed().toDouble();
    for (CCodeGroup& group : m_groups) {
        // An absent key means 0, no suggestion. The second copy survives the exchange, which
        // overwrites the first with the button chosen.
        group.value = group.stored = IntValue(group.keyAuto, 0);
        // Without a stored length the list stays unselected, and no default is made up for it.
        if (Has(group.keyDigits))
            SelectByText(group.digits, Value(group.keyDigits));
    }
    return true;
}

// Gives the length lists the state a click would have given them. A stored choice without a
// button, such as 5, leaves its list enabled, as the test is for 0 alone.
bool CDlgDorvoOpzioniArticolo::OnEventPostLoad() {
    for (CCodeGroup& group : m_groups)
        group.digits->setEnabled(group.value != 0);
    return true;
}

void CDlgDorvoOpzioniArticolo::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_NumEditControl(pDX, m_editMoltiplicatore, m_dMoltiplicatore);
    // Checked on the way back from the controls and not on showing, so a bad stored value can
    // still be displayed and corrected. The negated comparison also refuses a value that is not a
    // number, which a plain test for zero or less would let through.
    if (pDX->m_bSaveAndValidate && !(m_dMoltiplicatore > 0))
        pDX->Fail(QStringLiteral("Il moltiplicatore del prezzo di listino deve essere maggiore di zero."));
    for (CCodeGroup& group : m_groups)
        DDX_Radio(pDX, group.radios, group.value);
}

bool CDlgDorvoOpzioniArticolo::Write() {
    WriteFlags();
    Put(opz_art::kMoltiplicatore, QString::asprintf("%.2f", m_dMoltiplicatore));
    for (const CCodeGroup& group : m_groups) {
        // A stored choice that no button stands for is kept as it was.
        PutInt(group.keyAuto, group.value >= 0 ? group.value : group.stored);
        // With nothing selected the key is left out of the pairs, so the stored length is not
        // replaced by an empty text. A list disabled by "Non suggerire" still has its selection
        // and is written like the others.
        if (group.digits->GetCurSel() >= 0)
            Put(group.keyDigits, group.digits->currentText());
    }
    return true;
}
