/*
 * Shows three check boxes that decide which functions the administrator program displays. All
 * values pass through the base class: MakeFlag ties each box to its key, ReadFlags loads them and
 * WriteFlags stores them.
 */
#include "manager/options/CDlgDorvoOpzioniDorvoManager.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDlgDorvoOpzioniDorvoManager::CDlgDorvoOpzioniDorvoManager(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(MakeFlag(QStringLiteral("default/dorvomanager/mostrautenti"), 10450,
                               QStringLiteral("Mostra \"Gestione Utenti\" in corvaBizAdministrator")));
    layout->addWidget(MakeFlag(QStringLiteral("default/dorvomanager/mostrainfo"), 10451,
                               QStringLiteral("Mostra gestione \"Info addizionali\" in corvaBizAdministrator")));
    layout->addWidget(MakeFlag(QStringLiteral("default/dorvomanager/mostraexport"), 10453,
                               QStringLiteral("Mostra \"Avvia trasferimenti dati\" in corvaBizAdministrator")));
    // Takes up the spare height, so the boxes stay together at the top.
    layout->addStretch(1);
}

CDlgDorvoOpzioniDorvoManager::~CDlgDorvoOpzioniDorvoManager() = default;

// Repeats the key strings given to MakeFlag in the constructor; the two places must agree.
QStringList CDlgDorvoOpzioniDorvoManager::Keys() const {
    return {QStringLiteral("default/dorvomanager/mostrautenti"),
            QStringLiteral("default/dorvomanager/mostrainfo"),
            QStringLiteral("default/dorvomanager/mostraexport")};
}

// Needs no lists or database query of its own, so there is no failure to report.
bool CDlgDorvoOpzioniDorvoManager::OnEventLoad() {
    ReadFlags();
    return true;
}

bool CDlgDorvoOpzioniDorvoManager::Write() {
    WriteFlags();
    return true;
}
