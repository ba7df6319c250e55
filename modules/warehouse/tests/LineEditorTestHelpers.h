#pragma once
// Helpers of the line editors' tests: typing into the editor's fields and answering its popup menus.
#include "controls/CDecimalNumEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace line_editor_test_helpers {

// The settings every line-editor test starts from: line type "A", VAT 22, unit "PZ", four
// discounts, prices and discounts editable. `setting(key, value)` writes one.
template <class F> void impostazioniEditore(F&& setting) {
    setting("default/documento/tipovoce", "A");
    setting("default/documento/iva", "22");
    setting("default/documento/unitamisura", "PZ");
    setting("default/sconti/numero", "4");
    setting("default/articolo/modificaprezzo", "1");
    setting("default/articolo/modificasconti", "1");
}

inline void digita(CDecimalNumEdit* edit, const char* text) {
    edit->setText(QString::fromUtf8(text));
}

// Text typed by the user (the edit's typing notice).
inline void scrivi(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->textEdited(text);
}

inline void scegli(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The next popup menu: its items ("*" before a checked one) into `voci`, then the item whose
// text starts with `scelta` chosen (none: closed without a choice).
inline void quandoMenu(QStringList* voci, const QString& scelta) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, voci, scelta] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        QAction* target = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            *voci << (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
            if (!scelta.isEmpty() && a->text().startsWith(scelta) && !target)
                target = a;
        }
        if (target) {
            menu->setActiveAction(target);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    timer->start();
}

} // namespace line_editor_test_helpers
