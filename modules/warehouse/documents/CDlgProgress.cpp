/*
 * A modal dialog whose bar runs from minimum to maximum by itself on first show, measuring no
 * outside work; OK then closes it as accepted.
 */
#include "warehouse/documents/CDlgProgress.h"
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CDlgProgress::CDlgProgress(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Progress Bar"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Barra Di Scorrimento"), this));
    m_pBar = new QProgressBar(this);
    layout->addWidget(m_pBar);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CDlgProgress::~CDlgProgress() = default;

void CDlgProgress::AvviaProgressBar() {
    // The range comes first because QProgressBar ignores values outside it.
    m_pBar->setRange(m_nMin, m_nMax);
    for (int position = m_nMin; position <= m_nMax; ++position)
        m_pBar->setValue(position);
}

void CDlgProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event again after each hide, so the flag limits the run to one per dialog
    // object.
    if (!m_bAvviata) {
        m_bAvviata = true;
        AvviaProgressBar();
    }
}
