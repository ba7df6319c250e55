// The entry of a line on every counter screen (warehouse, touch, fashion, restaurant), as a
// cashier makes it: the quantity typed before the code ("3*"), the fields that only the keys fill
// looking read-only, the hint that says how to type a quantity, and a list with no band of
// commands over its titles whose cells are still edited by hand where the settings allow it.
#include "CounterFixture.h"

#include "controls/CDorvoHeaderEditableCtrl.h"
#include "controls/CDorvoListItemDelegate.h"
#include "platform/testing/TestScreen.h"
#include "platform/widgets/CWindowFit.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildDeskMagazzino.h"
#include "warehouse/counter/CChildDeskModa.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CChildDeskTouch.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CDlgPannelloBanco.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

namespace counter_entry_test {

using namespace counter_test;

const QString kSuggerimento = QStringLiteral("Quantità: digitare 3* prima del codice");

class CounterEntry : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // A garment of article A for the fashion screen, known by its EAN code.
        sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (301, 21)");
        sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('IT', 'Italiana')");
        sql("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('A', 'IT')");
        sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('44', 'IT')");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
            "VALUES ('A', 'IT', '44', 'NE', '2100000000014')");
    }

    struct Schermo {
        const char* nome;
        std::function<std::unique_ptr<CChildDesk>()> apri;
        const char* codice; // what the cashier scans to sell article A (5.00)
        int colonnaQuantita;
        int colonnaTotale;
        int colonnaDescrizione;
    };
    std::vector<Schermo> schermi() {
        using Mag = CChildDeskMagazzino;
        using Moda = CChildDeskModa;
        return {
            {"magazzino", [this] { return showScreen<Mag>(Mag::IDD, 1024, 768); }, "8001", Mag::cQuantita,
             Mag::cTotale, Mag::cDescrizione},
            {"touch", [this] { return showScreen<CChildDeskTouch>(CChildDeskTouch::IDD, 1024, 768); }, "8001",
             Mag::cQuantita, Mag::cTotale, Mag::cDescrizione},
            {"moda", [this] { return showScreen<Moda>(Moda::IDD, 1024, 768); }, "2100000000014", Moda::cQuantita,
             Moda::cTotale, Moda::cDescrizione},
            {"ristorazione",
             [this] { return showScreen<CChildDeskRistorazione>(CChildDeskRistorazione::IDD, 1024, 768); }, "8001",
             Mag::cQuantita, Mag::cTotale, Mag::cDescrizione},
        };
    }
    // Keys typed into the code field, as at the till.
    static void digita(CChildDesk& d, const QString& testo) {
        d.GetEditCodice()->setFocus();
        QTest::keyClicks(d.GetEditCodice(), testo);
    }
    static void invio(CChildDesk& d) {
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static Decimal numero(CChildDesk& d, int row, int column) {
        return Decimal(d.GetLista().GetItemText(row, column), LOCALE_INVARIANT);
    }
    static bool sembraSolaLettura(const QLineEdit* e) {
        return e->isReadOnly() && e->focusPolicy() == Qt::NoFocus &&
               e->palette().color(QPalette::Base) == e->palette().color(QPalette::Window);
    }
};

// The quantity typed before the code sells that quantity; what is no number is refused with a
// message and sells nothing; an empty code field takes the "*" and changes nothing.
TEST_F(CounterEntry, TheQuantityTypedBeforeTheCodeIsSoldOnEveryScreen) {
    const struct {
        const char* tasti;
        const char* quantita; // sold; empty: nothing sold
        const char* messaggio;
    } casi[] = {
        {"3*", "3", ""},
        {"2,5*", "2.5", ""},
        {"*", "1", ""},
        {"3x*", "", "ATTENZIONE!\n\n\"3x\" non è un numero valido."},
    };
    for (const Schermo& s : schermi()) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(s.nome) + " " + c.tasti);
            auto d = s.apri();
            m_boxes.Clear();
            digita(*d, c.tasti);
            if (!*c.quantita) {
                EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.messaggio)});
                EXPECT_TRUE(d->GetEditQuantita()->Get_Number().IsZero());
                EXPECT_EQ(d->GetLista().GetItemCount(), 0);
                continue;
            }
            EXPECT_TRUE(d->GetEditCodice()->text().isEmpty());
            digita(*d, s.codice);
            invio(*d);
            ASSERT_EQ(d->GetLista().GetItemCount(), 1) << texts().join(" | ").toStdString();
            EXPECT_EQ(numero(*d, 0, s.colonnaQuantita), dec(c.quantita));
            EXPECT_EQ(numero(*d, 0, s.colonnaTotale), dec(c.quantita) * dec("5"));
            EXPECT_TRUE(texts().isEmpty()) << texts().join(" | ").toStdString();
            // The next line starts again from one.
            EXPECT_TRUE(d->GetEditQuantita()->Get_Number().IsZero());
        }
    }
}

// An article of a long name sold on each screen at 1,024 x 768: the name takes the list's width
// the other columns leave, their cells show whole, and a name too long for its column shows whole
// in its tooltip.
TEST_F(CounterEntry, ALongNameTakesTheFreeWidthAndShowsWholeInItsTooltip) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    const QString lungo =
        QStringLiteral("Olio extravergine di oliva biologico spremuto a freddo, bottiglia in "
                       "vetro scuro da un litro");
    db().ExecuteSQL("UPDATE ARTICOLO SET DESCRIZIONE = ? WHERE ID = 'A'", {lungo});
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        auto d = s.apri();
        digita(*d, s.codice);
        invio(*d);
        QApplication::processEvents();
        CDorvoListEditableCtrl& l = d->GetLista();
        ASSERT_EQ(l.GetItemCount(), 1) << texts().join(" | ").toStdString();
        auto* celle = qobject_cast<CDorvoListItemDelegate*>(l.itemDelegate());
        ASSERT_NE(celle, nullptr);
        int usata = 0;
        for (int c = 0; c < l.GetColumnCount(); ++c) {
            if (!l.GetColumnVisible(c) || l.GetColumnWidth(c) <= 0)
                continue;
            usata += l.GetColumnWidth(c);
            if (c != s.colonnaDescrizione) {
                EXPECT_EQ(celle->CutText(0, c), QString()) << c;
            }
        }
        EXPECT_GE(usata, l.viewport()->width() - 1) << "room left beside the name";
        EXPECT_LE(usata, l.viewport()->width()) << "columns past the list's edge";
        // The list whole inside the screen's window, its right edge not cut off.
        EXPECT_TRUE(QRect(QPoint(0, 0), d->size()).contains(QRect(l.mapTo(d.get(), QPoint(0, 0)), l.size())))
            << l.mapTo(d.get(), QPoint(0, 0)).x() << "+" << l.width() << " in " << d->width();
        const QString tagliato = celle->CutText(0, s.colonnaDescrizione);
        EXPECT_TRUE(tagliato.isEmpty() || tagliato == lungo) << tagliato.toStdString();
        if (!tagliato.isEmpty()) {
            QToolTip::hideText();
            const QRect cella = l.visualRect(l.model()->index(0, s.colonnaDescrizione));
            QHelpEvent aiuto(QEvent::ToolTip, cella.center(), l.viewport()->mapToGlobal(cella.center()));
            QApplication::sendEvent(l.viewport(), &aiuto);
            EXPECT_EQ(QToolTip::text(), lungo);
            QToolTip::hideText();
        }
    }
}

// The fields the keys fill look read-only and a click leaves the focus in the code field; the
// screen says how to type a quantity, whole at 1,024 x 768.
TEST_F(CounterEntry, TheQuantityLooksReadOnlyAndTheScreenSaysHowToTypeIt) {
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        auto d = s.apri();
        EXPECT_TRUE(sembraSolaLettura(d->GetEditQuantita()));
        EXPECT_TRUE(sembraSolaLettura(d->GetEditPrezzo()));
        EXPECT_TRUE(sembraSolaLettura(d->GetEditSconto()));
        EXPECT_NE(d->GetEditCodice()->palette().color(QPalette::Base),
                  d->GetEditQuantita()->palette().color(QPalette::Base));
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        d->GetEditCodice()->setFocus();
        ASSERT_TRUE(d->GetEditCodice()->hasFocus());
        QTest::mouseClick(d->GetEditQuantita(), Qt::LeftButton);
        EXPECT_TRUE(d->GetEditCodice()->hasFocus());
        QLabel* suggerimento = nullptr;
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->text() == kSuggerimento)
                suggerimento = l;
        ASSERT_NE(suggerimento, nullptr);
        EXPECT_TRUE(suggerimento->isVisible());
        EXPECT_GE(suggerimento->width(), suggerimento->fontMetrics().horizontalAdvance(kSuggerimento));
    }
}

// The price takes typing only while a sale on group waits for it, and looks it.
TEST_F(CounterEntry, ThePriceLooksWritableOnlyWhileAGroupWaitsForIt) {
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G1', 'Frutta')");
    auto d = showScreen<CChildDeskMagazzino>(CChildDeskMagazzino::IDD, 1024, 768);
    static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(true);
    digita(*d, "G1");
    invio(*d);
    EXPECT_FALSE(d->GetEditPrezzo()->isReadOnly());
    EXPECT_NE(d->GetEditPrezzo()->palette().color(QPalette::Base),
              d->GetEditPrezzo()->palette().color(QPalette::Window));
    d->GetEditPrezzo()->setFocus();
    d->GetEditPrezzo()->setText("3");
    QTest::keyClick(d->GetEditPrezzo(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(d->GetLista().GetItemCount(), 1);
    EXPECT_TRUE(sembraSolaLettura(d->GetEditPrezzo()));
}

// No band over the list's titles ("Aggiungi [F2]" and "Elimina [F6]" are no commands of a
// counter screen); with the quantity editable in place a click on the cell edits it.
TEST_F(CounterEntry, TheListHasNoBandAndItsCellsAreEditedByHand) {
    setting("default/banco/quantitamodificabile", "1");
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        auto d = s.apri();
        CDorvoListEditableCtrl& lista = d->GetLista();
        EXPECT_EQ(dynamic_cast<CDorvoHeaderEditableCtrl*>(lista.GetHeaderCtrl()), nullptr);
        EXPECT_FALSE(lista.IsEditableHeaderShown());
        digita(*d, s.codice);
        invio(*d);
        ASSERT_EQ(lista.GetItemCount(), 1);
        // The first click makes the cell current, the second edits it.
        const QRect cella = lista.visualRect(lista.model()->index(0, s.colonnaQuantita));
        ASSERT_TRUE(cella.isValid());
        QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, cella.center());
        QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, cella.center());
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : lista.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "4");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(numero(*d, 0, s.colonnaQuantita), dec("4"));
        EXPECT_EQ(numero(*d, 0, s.colonnaTotale), dec("20"));
    }
}

// In the area a 1,024 x 768 screen leaves a counter page (the main window's bars and tab strip
// take about 150 px), a sold line shows whole on every screen: the columns are sized once the
// list has its width, so the list does not scroll sideways and every shown column holds its title
// and the line's text, the description too (the touch, fashion and restaurant screens keep their
// panes in tool windows to leave the list that room).
TEST_F(CounterEntry, ASoldLineShowsWholeOnEveryScreenAt1024x768) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    sql("UPDATE ARTICOLO SET DESCRIZIONE = 'Zucchero semolato' WHERE ID = 'A'");
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        auto d = s.apri();
        m_host.resize(1020, 610);
        d->resize(1020, 610);
        QApplication::processEvents();
        digita(*d, s.codice);
        invio(*d);
        CDorvoListEditableCtrl& l = d->GetLista();
        ASSERT_EQ(l.GetItemCount(), 1) << texts().join(" | ").toStdString();
        ASSERT_EQ(l.GetItemText(0, s.colonnaDescrizione), QStringLiteral("Zucchero semolato"));
        QHeaderView* header = l.horizontalHeader();
        QStringList widths;
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c) && header->sectionSize(c) > 0)
                widths << QStringLiteral("%1=%2").arg(l.model()->headerData(c, Qt::Horizontal).toString()).arg(header->sectionSize(c));
        SCOPED_TRACE(QStringLiteral("%1 in %2: %3").arg(header->length()).arg(l.viewport()->width()).arg(widths.join(' ')).toStdString());
        EXPECT_EQ(l.horizontalScrollBar()->value(), 0);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
                continue;
            const QString title = l.model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionViewportPosition(c), 0) << title.toStdString();
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), l.viewport()->width())
                << title.toStdString();
            // The header draws a title 6 px in from each side, its sort mark (8 px) 6 px after it.
            EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + 26, header->sectionSize(c)) << title.toStdString();
            const QString text = l.GetItemText(0, c);
            EXPECT_LE(l.fontMetrics().horizontalAdvance(text) + CWindowFit::kCellTextRoom, header->sectionSize(c))
                << text.toStdString();
        }
    }
}

// A long article name takes what the other columns have beyond their titles: at 1,024 x 768 the
// warehouse and fashion screens show "Olio extravergine di oliva" whole, every other column still
// holding its title and the line's text; on the touch and restaurant screens (the keypad beside
// the list) the name gets all that room.
TEST_F(CounterEntry, ALongArticleNameTakesTheOtherColumnsSpareRoomAt1024x768) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    const QString nome = QStringLiteral("Olio extravergine di oliva");
    db().ExecuteSQL("UPDATE ARTICOLO SET DESCRIZIONE = ? WHERE ID = 'A'", {nome});
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        auto d = s.apri();
        m_host.resize(1020, 610);
        d->resize(1020, 610);
        QApplication::processEvents();
        digita(*d, s.codice);
        invio(*d);
        CDorvoListEditableCtrl& l = d->GetLista();
        ASSERT_EQ(l.GetItemText(0, s.colonnaDescrizione), nome);
        QHeaderView* header = l.horizontalHeader();
        const bool tastiera = std::string(s.nome) == "touch" || std::string(s.nome) == "ristorazione";
        const int descrizione = header->sectionSize(s.colonnaDescrizione);
        const int serve = l.fontMetrics().horizontalAdvance(nome) + CWindowFit::kCellTextRoom;
        EXPECT_EQ(l.horizontalScrollBar()->value(), 0);
        int margine = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
                continue;
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), l.viewport()->width());
            if (c == s.colonnaDescrizione)
                continue;
            const QString title = l.model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + 26, header->sectionSize(c)) << title.toStdString();
            EXPECT_LE(l.fontMetrics().horizontalAdvance(l.GetItemText(0, c)) + CWindowFit::kCellTextRoom,
                      header->sectionSize(c));
            margine += header->sectionSize(c) - (QFontMetrics(d->GetFontNormal()).horizontalAdvance(title) + CWindowFit::kHeaderTextRoom);
        }
        if (tastiera)
            EXPECT_TRUE(descrizione >= serve || margine <= 1) << descrizione << " " << serve << " " << margine;
        else
            EXPECT_GE(descrizione, serve);
    }
}

// The warehouse screen shows the workstation and customer panes beside the list; the touch,
// fashion and restaurant screens keep them in two tool windows, each shown under its button while
// it is checked, the workstation pane still giving the sale its causal.
TEST_F(CounterEntry, ThePanesStandBesideTheListOrInToolWindowsUnderTheirButtons) {
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        auto d = s.apri();
        const bool inFinestra = std::string(s.nome) != "magazzino";
        const struct {
            QPushButton* pulsante;
            CDlgPannelloBanco* finestra;
            QWidget* pannello;
            const char* titolo;
        } casi[] = {{d->GetBtnMostraCliente(), d->GetToolCliente(), &d->GetChildCliente(), "Informazioni sul cliente"},
                    {d->GetBtnMostraPostazione(), d->GetToolPostazione(), &d->GetChildPostazione(),
                     "Postazione di vendita al banco"}};
        for (const auto& c : casi) {
            SCOPED_TRACE(c.titolo);
            if (!inFinestra) {
                EXPECT_EQ(c.pulsante, nullptr);
                EXPECT_EQ(c.finestra, nullptr);
                EXPECT_TRUE(c.pannello->isVisible());
                EXPECT_EQ(c.pannello->window(), d->window());
                continue;
            }
            ASSERT_NE(c.pulsante, nullptr);
            ASSERT_NE(c.finestra, nullptr);
            EXPECT_TRUE(c.pulsante->isVisible());
            EXPECT_EQ(c.finestra->windowTitle(), QString::fromUtf8(c.titolo));
            EXPECT_TRUE(c.finestra->isAncestorOf(c.pannello));
            EXPECT_FALSE(c.finestra->isVisible());
            c.pulsante->click();
            EXPECT_TRUE(c.finestra->isVisible());
            EXPECT_TRUE(c.pannello->isVisible());
            // Its frame on the screen and off its button.
            const QRect cornice = c.finestra->geometry().marginsAdded(CWindowFit::FrameMargins(c.finestra));
            EXPECT_TRUE(CWindowFit::AvailableArea(c.finestra).contains(cornice));
            EXPECT_FALSE(cornice.intersects(QRect(c.pulsante->mapToGlobal(QPoint(0, 0)), c.pulsante->size())));
            c.pulsante->click();
            EXPECT_FALSE(c.finestra->isVisible());
        }
        EXPECT_GT(d->GetChildPostazione().GetIdCausale(), 0);
        EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
        // A sale goes on as before.
        digita(*d, s.codice);
        invio(*d);
        EXPECT_EQ(d->GetLista().GetItemCount(), 1) << texts().join(" | ").toStdString();
    }
}

// At 1,024 x 768 the workstation and customer windows open whole: inside the screen's area (their
// frames too), off their buttons, wide enough for their titles, and their fields show what they
// hold from its start, the operator ("07 - ...") and the discount band whole.
TEST_F(CounterEntry, TheToolWindowsOpenWholeOnTheScreenAt1024x768) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    for (const Schermo& s : schermi()) {
        if (std::string(s.nome) == "magazzino")
            continue;
        SCOPED_TRACE(s.nome);
        auto d = s.apri();
        m_host.move(0, 0);
        m_host.resize(1024, 740);
        d->resize(1024, 740);
        QApplication::processEvents();
        QStringList testi;
        for (auto [pulsante, finestra] : {std::pair{d->GetBtnMostraPostazione(), d->GetToolPostazione()},
                                          std::pair{d->GetBtnMostraCliente(), d->GetToolCliente()}}) {
            ASSERT_NE(pulsante, nullptr);
            SCOPED_TRACE(finestra->windowTitle().toStdString());
            pulsante->click();
            QApplication::processEvents();
            ASSERT_TRUE(finestra->isVisible());
            const QMargins bordi = CWindowFit::FrameMargins(finestra);
            const QRect cornice = finestra->geometry().marginsAdded(bordi);
            const QRect tasto(pulsante->mapToGlobal(QPoint(0, 0)), pulsante->size());
            EXPECT_TRUE(CWindowFit::AvailableArea(finestra).contains(cornice))
                << cornice.x() << "," << cornice.y() << " " << cornice.width() << "x" << cornice.height();
            EXPECT_FALSE(cornice.intersects(tasto));
            EXPECT_GE(cornice.width(), CWindowFit::TitleWidth(finestra));
            for (QLineEdit* campo : finestra->findChildren<QLineEdit*>()) {
                if (!campo->isReadOnly() || !campo->isVisible() || campo->text().isEmpty())
                    continue;
                testi << campo->text();
                EXPECT_EQ(campo->cursorPosition(), 0) << campo->text().toStdString();
                EXPECT_LE(campo->fontMetrics().horizontalAdvance(campo->text()) + 8, campo->width())
                    << campo->text().toStdString();
            }
            pulsante->click();
        }
        EXPECT_EQ(testi.filter(QRegularExpression(QStringLiteral("^07 - "))).size(), 1) << testi.join('|').toStdString();
        EXPECT_TRUE(testi.filter(QStringLiteral("NESSUNA FASCIA SCONTO")).size() == 1) << testi.join('|').toStdString();
    }
}

} // namespace counter_entry_test
