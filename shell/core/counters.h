#pragma once
// The shared number counters. Each counter column holds the last number issued; a document
// takes the next one inside its own saving transaction, so the number and the document are
// stored together or not at all, and two workstations never get one number.

#include "shell/core/dbcontext.h"

#include <QString>

namespace core {

enum class Counter {
    Receipt,        // G8_NtJualGen.NextNota: sales, voided sales, sales returns, transfers
    Transfer,       // G8_NtJualGen.nextmutasi
    Receivable,     // G8_NtJualGen.notapiutang
    SalesOrder,     // G1_Generator.next_nota_so: held sales orders
    PurchaseOrder,  // G1_Generator.next_nota_po: held purchase orders
    Journal,        // jvctl.NextJVID
};

class Counters {
public:
    explicit Counters(DbContext db) : m_db(std::move(db)) {}

    // The number the next draw would give, for a form to show before its save. Nothing is
    // reserved: the save draws again and may get a higher number. With `held`, inside a
    // transaction, a locking read that holds the counter until the commit: the number read is
    // the one this transaction's draw gives, also after waiting for another's.
    qint64 peek(Counter counter, bool held = false) const;
    // The number the next draw of `prefix` would give (drawNumber()): on a cluster node the
    // receipt numbers of each prefix are a series of their own.
    qint64 peekFor(Counter counter, const QString &prefix) const;
    // Advances the counter and returns the number it now holds. Only inside a transaction:
    // the update locks the counter row until the caller commits, and a rollback gives the
    // number back.
    qint64 draw(Counter counter);

    // How a counter's value becomes the number its documents carry. Every document of a
    // counter takes its number text from here, so a form's provisional number and the saved
    // one never differ in shape.
    struct NumberFormat {
        int digits = 6;          // the value in at least this many digits, zeros in front
        bool yearSuffix = true;  // "." and the company year from its third character on
        QString text(const QString &prefix, qint64 value, int companyYear) const;
    };
    static NumberFormat formatOf(Counter counter);

    // On one server, the receipt series that a cluster's prefixes drew are taken back into the
    // shared counter (it goes on after the highest of them) and their rows removed, so that a
    // database moved off a cluster gives no number twice, and one moved back starts each
    // prefix's series anew after it. Runs its own transaction; nothing without such rows.
    void takeBackSeries();
    // What every start does with the receipt series of the workstation's `prefix`, outside any
    // save. On a Galera cluster node the prefix's counter row is made when it has none (its
    // first number after the shared counter's), and the node the connection is on takes a
    // block of the prefix's numbers in a row of its own when it has none left, in a
    // transaction of its own, by statements that read no row the tills write: no sale makes a
    // counter row or reads the shared one, and the tills of one prefix on different nodes
    // draw from different rows. Elsewhere it takes the series back (takeBackSeries()).
    void startSeries(const QString &prefix);
    // How many receipt numbers a node of a prefix takes at once on a cluster.
    static constexpr qint64 SeriesBlock = 100000;
    // Hands startSeries() of the workstation's prefix to every start of the data module
    // (startwork.h): the program calls it before it makes the data module.
    static void supplyStartWork();

    // The document number of a value of `counter`, with the company year the database holds.
    QString numberOf(Counter counter, qint64 value, const QString &prefix) const;
    // peek() and draw() of the numbers of `prefix`, given as the document number. On a Galera
    // cluster node each prefix draws its receipt numbers from a block of its own for each node,
    // which the start took (startSeries(); a draw takes the next block only once its node's
    // is used up), so the tills of different workstations, or of one prefix on different
    // nodes, write no shared row: a number of one prefix or node is never one of another.
    QString peekNumber(Counter counter, const QString &prefix) const;
    QString drawNumber(Counter counter, const QString &prefix);

    // Prefix, the number in at least six digits, "." and the company year from its third
    // character on: ("7", 42, 2024) gives "7000042.24", ("7", 1000000, 2024) "71000000.24".
    static QString documentNumber(const QString &prefix, qint64 number, int companyYear);
    // Prefix and the number in at least nine digits: ("0", 1) gives "0000000001".
    static QString journalNumber(const QString &prefix, qint64 number);

private:
    DbContext m_db;
};

} // namespace core
