-- Brings a database of version 1.0.7 to version 1.0.8.

-- The sales invoice prints with the shipped invoice model when it names none.
UPDATE CAUSALE SET F_REPORT = '@fattura.xml' WHERE ID = 101 AND (F_REPORT IS NULL OR TRIM(F_REPORT) = '');

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.8.0' WHERE ID = 1;
