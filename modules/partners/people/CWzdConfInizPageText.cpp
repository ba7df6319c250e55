/*
 * Holds the layout and data helpers shared by the configuration wizard's pages, and the
 * constructors of its welcome and closing pages. A page calls Begin for its heading, adds rows
 * with Label, builds an address with NewAddressControls and then AddAddressRows, and finishes with
 * MarkNeeds, which recognises labels by the marks that Label appended. CaricaNomi and LeggiScelta
 * are a pair: the first stores each row's ID as item data, the second reads it back with the name.
 */
#include "CWzdConfInizPageText.h"
#include "CWzdConfInizPageFine.h"
#include "CWzdConfInizPageFineSocieta.h"
#include "CWzdConfInizPageIntro.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace WzdConfInizLayout {

QVBoxLayout* Begin(QWidget* page, const QString& caption) {
    page->setWindowTitle(caption);
    // Constructing the layout on the page also installs it there. A widget takes one layout, so
    // call Begin once for a page.
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(caption, page);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    return layout;
}

void AddText(QVBoxLayout* layout, QWidget* page, const QString& text) {
    auto* label = new QLabel(text, page);
    // Without wrapping, a long paragraph would force the page to the width of its longest line.
    label->setWordWrap(true);
    layout->addWidget(label);
}

// Refills the combo from the table's ID and NOME columns and selects a default. On a database
// error the message is shown, the rows read so far stay, and the selection is still made.
void CaricaNomi(QWidget* page, CDatabase* database, CExtComboBox* combo, const char* table) {
    combo->ResetContent();
    try {
        CODBCRecordset set(database);
        // A table name can't be bound as a parameter, so it is joined into the SQL text. Pass a
        // fixed name, as the pages do with TITOLO and TIPO_SEDE.
        const QByteArray sql = QByteArray("SELECT ID, NOME FROM ") + table + " ORDER BY NOME";
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext()) {
            const int item = combo->AddString(set.GetString(1));
            combo->SetItemData(item, static_cast<DWORD>(set.GetString(0).toLong()));
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(page, e.m_strError, MB_ICONEXCLAMATION, 0);
    }
    // The row with ID 1 is preferred, then the first, then none. IDs 4, 1, 7 in name order select
    // index 1; 4, 7 select index 0; an empty list gives -1.
    int selected = combo->GetCount() > 0 ? 0 : -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (combo->GetItemData(i) == 1) {
            selected = i;
            break;
        }
    }
    combo->SetCurSel(selected);
}

void LeggiScelta(const CExtComboBox* combo, long& id, QString& name) {
    const int item = combo->GetCurSel();
    // The ID was stored as an unsigned DWORD. Passing through int restores the sign: 0xFFFFFFFF
    // becomes -1 even where long has 64 bits, instead of 4294967295.
    id = item < 0 ? -1 : static_cast<long>(static_cast<int>(combo->GetItemData(item)));
    // Cleared first, so that no earlier name survives when nothing is selected.
    name.clear();
    if (item >= 0)
        combo->GetLBText(item, name);
}

// Looks up a province's name by its abbreviation. When no row matches it returns false and leaves
// name untouched; a CDBException is passed on to the caller.
bool NomeProvincia(CDatabase* database, const QString& sigla, QString& name) {
    CODBCRecordset set(database);
    // Filter and value have to be in place before Open, which builds the query from them. The
    // value is bound to the question mark, so a quote in it can't change the SQL.
    set.m_strFilter = QStringLiteral("SIGLA = ?");
    set.setFilterParams({sigla});
    set.Open("SELECT NOME FROM PROVINCIA", CRecordset::forwardOnly, CRecordset::readOnly);
    if (set.IsEOF())
        return false;
    name = set.GetString(0);
    return true;
}

// Tells whether the focus went from the edit to the button, and in clicking whether a mouse button
// was down at that moment. The flag is written only when the result is true, so the caller has to
// initialise it.
bool FocusToButton(QWidget* old, QWidget* now, QWidget* edit, QWidget* button, bool* clicking) {
    if (old != edit || now != button)
        return false;
    *clicking = QGuiApplication::mouseButtons() != Qt::NoButton;
    return true;
}

// Returns -1 so that a page can show the message and refuse Next in a single return statement. The
// focus is set after the message, and may be null to leave it alone.
int Refuse(QWidget* page, const QString& text, QWidget* focus) {
    CMessageBoxUtility::AfxMessageBox(page, text, MB_ICONEXCLAMATION);
    if (focus)
        focus->setFocus();
    return -1;
}

// Creates and numbers the six address widgets without placing them; AddAddressRows does that. Only
// the abbreviation can be typed, the other texts being filled by the page's handlers.
AddressControls NewAddressControls(QWidget* page, const int (&ids)[6]) {
    auto readOnly = [page](int id) {
        auto* edit = new QLineEdit(page);
        CDialogItem::SetID(edit, id);
        edit->setReadOnly(true);
        // Tab and clicks pass over these fields, which is why refusals focus the abbreviation or a
        // button instead.
        edit->setFocusPolicy(Qt::NoFocus);
        return edit;
    };
    auto dots = [page](int id) {
        auto* button = new QPushButton(QStringLiteral("..."), page);
        CDialogItem::SetID(button, id);
        return button;
    };
    AddressControls a;
    a.sigla = new QLineEdit(page);
    CDialogItem::SetID(a.sigla, ids[0]);
    a.sigla->setMaxLength(2);
    a.nomeProvincia = readOnly(ids[1]);
    a.btnProvincia = dots(ids[2]);
    a.zona = readOnly(ids[3]);
    a.cap = readOnly(ids[4]);
    a.btnZona = dots(ids[5]);
    return a;
}

void AddAddressRows(QWidget* page, QFormLayout* form, const QString& provinceLabel, const QString& zoneLabel,
                    const AddressControls& a, std::function<void()> openProvince,
                    std::function<void()> openZone, std::function<void()> checkSigla) {
    auto* provincia = new QHBoxLayout;
    provincia->addWidget(a.sigla);
    provincia->addWidget(a.nomeProvincia, 1);
    provincia->addWidget(a.btnProvincia);
    form->addRow(provinceLabel, provincia);
    auto* zonaRow = new QHBoxLayout;
    zonaRow->addWidget(a.zona, 1);
    zonaRow->addWidget(new QLabel(QStringLiteral("CAP"), page));
    zonaRow->addWidget(a.cap);
    zonaRow->addWidget(a.btnZona);
    form->addRow(zoneLabel, zonaRow);
    // Makes the province button the next stop after the abbreviation, so that Tab produces exactly
    // the focus move tested below.
    QWidget::setTabOrder(a.sigla, a.btnProvincia);

    // A click on "..." opens the list at once, whatever the code field holds; Tab from a code
    // typed into the field to "..." reads the code (its province, then the zone list).
    QObject::connect(a.btnProvincia, &QPushButton::clicked, page, [openProvince] { openProvince(); });
    QObject::connect(a.btnZona, &QPushButton::clicked, page, [openZone] { openZone(); });
    // The signal reports focus changes of the whole application, so the lambda has to pick out its
    // own pair of widgets. With the page as context, the connection ends when the page is
    // destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, page,
                     [sigla = a.sigla, button = a.btnProvincia, checkSigla](QWidget* old, QWidget* now) {
                         bool clicking = false;
                         if (FocusToButton(old, now, sigla, button, &clicking) && !clicking &&
                             !sigla->text().trimmed().isEmpty())
                             checkSigla();
                     });
}

// Appends the mark that MarkNeeds later searches for, blank included: "Nome" becomes "Nome *".
// Change a mark in both functions together. Optional text is returned as it came.
QString Label(const QString& text, Need need) {
    switch (need) {
    case Need::Required:
        return text + QStringLiteral(" *");
    case Need::EitherOr:
        return text + QStringLiteral(" °");
    case Need::Optional:
        break;
    }
    return text;
}

void MarkNeeds(QWidget* page, QFormLayout* form, QVBoxLayout* layout, bool eitherOr) {
    for (int row = 0; row < form->rowCount(); ++row) {
        // A row that spans the form, like the logo's, has no item in the label role, so the item
        // is tested before its widget is asked for.
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                                ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                                : nullptr);
        // The ° takes two bytes in UTF-8, and QLatin1String would read them as two characters;
        // hence fromUtf8 for this mark.
        if (label && (label->text().endsWith(QLatin1String(" *")) || label->text().endsWith(QString::fromUtf8(" °")))) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
    }
    QString legend = QStringLiteral("* campo obbligatorio");
    if (eitherOr)
        legend += QStringLiteral("     ° inserire almeno uno dei due");
    legend += QStringLiteral("     gli altri campi sono facoltativi");
    auto* note = new QLabel(legend, page);
    note->setObjectName(QStringLiteral("legendaCampi"));
    layout->addWidget(note);
}

} // namespace WzdConfInizLayout

using namespace WzdConfInizLayout;

CWzdConfInizPageIntro::CWzdConfInizPageIntro(CDatabase* database) : CDorvoWizardPage(database) {
    QVBoxLayout* layout = Begin(this, QStringLiteral("corvaBiz: Benvenuto"));
    AddText(
        layout, this,
        QStringLiteral("Benvenuti in corvaBiz.\n\nQuesta procedura guidata raccoglie i dati iniziali del "
                       "programma: la società, la sua sede, il primo collaboratore e le sue credenziali di "
                       "accesso.\n\nPer proseguire premere \"Avanti\"."));
    // The stretch takes up the spare height and keeps the text at the top.
    layout->addStretch();
}

// Shows text only: the constructor saves nothing, although the text speaks of data being
// registered on "Fine".
CWzdConfInizPageFine::CWzdConfInizPageFine(CDatabase* database) : CDorvoWizardPage(database) {
    QVBoxLayout* layout = Begin(this, QStringLiteral("corvaBiz: Fine configurazione iniziale"));
    AddText(
        layout, this,
        QStringLiteral("Tutti i dati necessari sono stati inseriti.\n\nPremendo \"Fine\" verranno registrati "
                       "e il programma sarà pronto per l'uso.\n\nGrazie per aver scelto corvaBiz."));
    layout->addStretch();
}

// Like the page above, it just displays its message and passes the database on to the base class.
CWzdConfInizPageFineSocieta::CWzdConfInizPageFineSocieta(CDatabase* database) : CDorvoWizardPage(database) {
    QVBoxLayout* layout = Begin(this, QStringLiteral("corvaBiz: Fine inserimento nuova società"));
    AddText(layout, this,
            QStringLiteral(
                "Tutti i dati della nuova società sono stati inseriti.\n\nPremendo \"Fine\" verranno "
                "registrati: la nuova società si potrà usare accedendo al programma con le credenziali "
                "indicate nella pagina precedente."));
    layout->addStretch();
}
