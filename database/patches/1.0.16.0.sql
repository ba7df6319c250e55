-- Brings a database of version 1.0.15 to version 1.0.16.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.16.0' WHERE ID = 1;
