-- Brings a database of version 1.0.20 to version 1.0.21.

-- (stock: copies and merged lines)

-- (accounting: the deferred invoice's posting)

-- (documents: VAT at the totals' precision)

-- (restaurant and counter)

-- (data folder, backups and updates)

-- (a new shop's registers and reports)

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.21.0' WHERE ID = 1;
