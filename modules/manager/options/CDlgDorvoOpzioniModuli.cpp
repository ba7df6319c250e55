/*
 * Shows one check box per row of table MODULO and collects the switches the user changes.
 * OnEventLoad builds the boxes, keyed by module code in m_checks, and remembers their first state
 * in m_stored; each toggle then refreshes a note computed from the ticked codes. Saving takes two
 * steps: Write compares the boxes with m_stored and fills m_changes, and WriteModules later turns
 * those changes into UPDATE statements on the database it is given.
 */
#include "manager/options/CDlgDorvoOpzioniModuli.h"

#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgDorvoOpzioniModuli::CDlgDorvoOpzioniModuli(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    m_layout = new QVBoxLayout(Body());
}

CDlgDorvoOpzioniModuli::~CDlgDorvoOpzioniModuli() = default;

bool CDlgDorvoOpzioniModuli::OnEventLoad() {
    try {
        ForEachRow(
            QStringLiteral("SELECT ID, DESCRIZIONE, F_ATTIVO FROM MODULO ORDER BY ID"), [this](CSqlStatement& q) {
                const int id = q.Value(0).toInt();
                auto* box =
                    new QCheckBox(QStringLiteral("%1 - %2").arg(id).arg(q.Value(1).toString()), Body());
                box->setChecked(q.Value(2).toInt() != 0);
                const QString pagina = Pagina(id);
                if (!pagina.isEmpty())
                    box->setToolTip(pagina);
                // Connected after setChecked, so setting the loaded state does not trigger a
                // refresh for each row; the note is worked out once, when all boxes exist.
                connect(box, &QCheckBox::toggled, this, [this] { AggiornaNota(); });
                m_layout->addWidget(box);
                m_checks.insert(id, box);
                // Taken from the box and not from the column, so any nonzero F_ATTIVO counts as
                // true when Write compares.
                m_stored.insert(id, box->isChecked());
            });
    } catch (const CDBException& e) {
        ReadingFailed(e);
        return false;
    }
    m_nota = new QLabel(Body());
    m_nota->setWordWrap(true);
    m_layout->addWidget(m_nota);
    m_layout->addStretch(1);
    AggiornaNota();
    return true;
}

// Codes without a case, such as 3, give an empty string, and OnEventLoad then sets no tool tip.
QString CDlgDorvoOpzioniModuli::Pagina(int code) {
    switch (code) {
    case 0:
    case 17:
    case 18:
        return QStringLiteral("Pagina \"Soggetti\"");
    case 1:
        return QStringLiteral("Pagina \"Contatti\"");
    case 2:
        return QStringLiteral("Pagina \"Società\"");
    case 4:
        return QStringLiteral("Pagine \"Articoli\" e \"Magazzino\"");
    case 5:
        return QStringLiteral("Pagine \"Pannello\", \"Articoli\" e \"Agente\"");
    case 6:
        return QStringLiteral("Pagine \"Articoli\" e \"Fatturazione\"");
    case 7:
        return QStringLiteral("Pagina \"Scadenzario\"");
    case 8:
        return QStringLiteral("Pagina \"Vuoti\"");
    case 15:
        return QStringLiteral("Pagina \"Pubblicità Esterna\"");
    case 19:
        return QStringLiteral("Pagine \"Articoli\" e \"Magazzino moda\" (\"Magazzino\" senza il modulo 4)");
    case 20:
        return QStringLiteral("Pagina \"Banco\" (banco magazzino)");
    case 21:
        return QStringLiteral("Pagina \"Banco\" (banco moda, senza i moduli 20, 26 e 33)");
    case 22:
        return QStringLiteral("Pagina \"Distributore\"");
    case 24:
        return QStringLiteral("Pagine \"Articoli\" e \"Tabacchi\"");
    case 26:
        return QStringLiteral("Pagina \"Banco\" (banco touch)");
    case 27:
        return QStringLiteral("Pagine \"Articoli\" e \"Ortofrutta\" (\"Magazzino\" senza i moduli 4 e 19)");
    case 29:
        return QStringLiteral("Pagine \"Sala\", \"Articoli\" e \"Ristorazione\"");
    case 30:
        return QStringLiteral("Pagine \"Articoli\" e \"Agenzia\"");
    case 31:
        return QStringLiteral("Pagine \"Articoli\" e \"Edicola\"");
    case 32:
        return QStringLiteral("Pagina \"Contabilità\"");
    case 33:
        return QStringLiteral("Pagine \"Banco\" (banco ristorazione, senza il modulo 26) e \"Sala\"");
    default:
        return QString();
    }
}

// Asks the given function about codes and so needs no widgets. The two checks are independent: 26
// with 33 gives the first sentence, 21 with 20 the second, and 21, 26 and 33 together give both on
// separate lines.
QString CDlgDorvoOpzioniModuli::Nota(const std::function<bool(int)>& ticked) {
    QStringList note;
    if (ticked(26) && ticked(33))
        note << QStringLiteral("Con i moduli 26 e 33 la pagina \"Banco\" è il banco touch: il banco ristorazione "
                               "(33) non compare e il conto di un tavolo non si emette dalla sala.");
    if (ticked(21) && (ticked(20) || ticked(26) || ticked(33)))
        note << QStringLiteral("Con il modulo 21 e uno dei moduli 20, 26 o 33 la pagina \"Banco\" non è il banco "
                               "moda (21).");
    return note.join(QLatin1Char('\n'));
}

void CDlgDorvoOpzioniModuli::AggiornaNota() {
    if (!m_nota)
        return;
    const QString nota = Nota([this](int code) {
        // A module with no row in the table has no box; value() then returns a null pointer and
        // the code counts as not ticked.
        const QCheckBox* box = m_checks.value(code);
        return box && box->isChecked();
    });
    m_nota->setText(nota);
    m_nota->setVisible(!nota.isEmpty());
}

// Starts from an empty map so that an earlier call leaves nothing behind. A box switched and
// switched back equals its stored state and yields no update; module 20 loaded off and now ticked
// yields 20 with true.
bool CDlgDorvoOpzioniModuli::Write() {
    m_changes.clear();
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        if (it.value()->isChecked() != m_stored.value(it.key()))
            m_changes.insert(it.key(), it.value()->isChecked());
    return true;
}

void CDlgDorvoOpzioniModuli::WriteModules(CDatabase* database) const {
    // The bound values follow the order of the question marks, state first and ID second.
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it)
        database->ExecuteSQL(QStringLiteral("UPDATE MODULO SET F_ATTIVO = ? WHERE ID = ?"),
                             {it.value() ? 1 : 0, it.key()});
}
