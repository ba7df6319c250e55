-- Brings a database of version 1.0.14 to version 1.0.15.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.15.0' WHERE ID = 1;
