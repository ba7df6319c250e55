#pragma once
// A small warehouse on a test database: a company with a site, causals, progressives, and
// documents saved the way the document domain object saves them (CDocumentoSet, key from
// GET_ID_DOCUMENTO).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <string>

class CDatabase;

namespace warehouse_test {

// Runs statements one after the other.
void Execute(CDatabase& db, std::initializer_list<const char*> statements);
// One value of a statement's first row (invalid when there is none).
QVariant Scalar(CDatabase& db, const QString& sql, const QVariantList& binds = {});
// How many rows a statement returns.
int Count(CDatabase& db, const QString& sql, const QVariantList& binds = {});

// A company (with a site) to issue documents; the same one on every call.
long Company(CDatabase& db);
long Site(CDatabase& db);

// A causal with the given key; counterSale sets F_VENDITA_BANCO.
void Causal(CDatabase& db, long id, bool counterSale = false, bool customerOrder = false);

// A progressive of the company for the year, assigned to the causals.
void Progressive(CDatabase& db, const QString& code, int year, const QString& series, long next,
                 const QList<long>& causals);
// The progressive's next number as the database holds it (-1 when the row is missing).
long NextNumber(CDatabase& db, const QString& code, int year);

struct Doc {
    long causal = 0;
    long number = 0;
    int year = 2024;
    QString series;
    QDateTime movement = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    QString workstation;
};

// A document of the causal with the given number, the rest as Doc has it.
Doc Numbered(long causal, long number);

// Adds a document through CDocumentoSet; returns its key. Database errors pass.
long SaveDocument(CDatabase& db, const Doc& doc);
// Changes a saved document through CDocumentoSet (its number and the rest as given).
void ResaveDocument(CDatabase& db, long id, const Doc& doc);

// Turns the write checks of the number texts (the triggers NT_<table>) off or on: rows written
// while they are off stand for texts stored before the database checked them, which every
// view must still read.
void NumberTextChecks(CDatabase& db, bool on);

// A test name made of the words of a case's description ("a new row" -> "ANewRow").
std::string NameOf(const char* description);

} // namespace warehouse_test
