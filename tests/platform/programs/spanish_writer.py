# Another program that writes the module's database: python3 spanish_writer.py DATABASE EXTENSION STEP WORDS
# STEP "bare" tries a write without the extension; "write" adds a row for each word and changes and deletes the
# module's rows; "check" only checks the file.
import sqlite3
import sys

database, extension, step, words_file = sys.argv[1:5]
connection = sqlite3.connect(database, isolation_level=None, timeout=10)
if step == "bare":
    try:
        connection.execute("INSERT INTO PLT (POLITICA) VALUES ('SIN')")
        print("written")
    except sqlite3.Error as error:
        print(error)
    sys.exit(0)

connection.enable_load_extension(True)
connection.load_extension(extension)
if step == "write":
    words = open(words_file, encoding="utf-8").read().split("\n")
    for word in words:
        connection.execute("INSERT INTO PLT (POLITICA, DESCRIPCION, TIPO) VALUES (?, ?, ?)",
                           ("P" + word, word + " de Python", word.upper()))
    connection.execute("UPDATE PLT SET DESCRIPCION = 'Python ' || DESCRIPCION, TIPO = lower(TIPO) "
                       "WHERE POLITICA LIKE 'M%'")
    connection.execute("DELETE FROM PLT WHERE POLITICA LIKE 'M%' AND rowid % 2 = 0")
print(connection.execute("PRAGMA integrity_check").fetchone()[0])
