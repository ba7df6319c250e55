-- Brings a database of version 1.0.6 to version 1.0.7.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.7.0' WHERE ID = 1;
