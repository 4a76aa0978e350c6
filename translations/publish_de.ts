<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BatchPrompter</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Ja, alle</translation>
    </message>
    <message>
        <source>the answer that changes nothing, without a window</source>
        <translation>die Antwort, die nichts ändert, da kein Fenster offen ist</translation>
    </message>
    <message>
        <source>%1; %2 answers Yes</source>
        <translation>%1; %2 antwortet mit Ja</translation>
    </message>
    <message>
        <source>Answered: %1 (%2)</source>
        <translation>Antwort: %1 (%2)</translation>
    </message>
    <message>
        <source>No base folder of the editor is %1, and no publish information was handed over: there is no server to send to.</source>
        <translation>Kein Basisordner des Editors ist %1, und es wurden keine Veröffentlichungsdaten übergeben: Es gibt keinen Server, an den gesendet werden kann.</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>The login has no password. %1</source>
        <translation>Die Anmeldung hat kein Passwort. %1</translation>
    </message>
</context>
<context>
    <name>BatchPublish</name>
    <message>
        <source>The profile %1 does not exist!</source>
        <translation>Das Profil %1 gibt es nicht!</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>This does not seem to be a valid profile.</source>
        <translation>Das scheint kein gültiges Profil zu sein.</translation>
    </message>
    <message>
        <source>The profile counts %1 files but names only %2 of them.</source>
        <translation>Das Profil zählt %1 Dateien, nennt aber nur %2 davon.</translation>
    </message>
    <message>
        <source>Not every file of the profile could be queued.</source>
        <translation>Nicht jede Datei des Profils ließ sich einreihen.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: publish /b FOLDER | --browse FOLDER     the publisher&apos;s window on a base folder
       publish /q | --queue                    send the files the editor listed (Quick Publish)
       publish /l PROFILE | --load PROFILE     the window with a publish profile&apos;s files
       publish /u PROFILE | --upload PROFILE   send a profile&apos;s files, without a window
       publish --sync FOLDER [--dry-run] [--delete [--max-delete N]] [--exclude PATTERN]...
                                               send what changed in a base folder, without a window
</source>
        <translation>Aufruf: publish /b ORDNER | --browse ORDNER    das Fenster zum Veröffentlichen eines Basisordners
        publish /q | --queue                   die Dateien senden, die der Editor nannte (Schnell veröffentlichen)
        publish /l PROFIL | --load PROFIL      das Fenster mit den Dateien eines Profils
        publish /u PROFIL | --upload PROFIL    die Dateien eines Profils senden, ohne Fenster
        publish --sync ORDNER [--dry-run] [--delete [--max-delete N]] [--exclude MUSTER]...
                                               senden, was sich in einem Basisordner geändert hat, ohne Fenster
</translation>
    </message>
    <message>
        <source>Tamberly&apos;s publisher: it sends the files of a web site to its FTP or SFTP server. The
connection is the one of the editor&apos;s base folder (found by the profile&apos;s or the sync&apos;s
folder), else the one the editor handed over. Without a window, progress goes to standard
output and messages to standard error; every question takes the answer that changes
nothing, unless an option below answers it, and is printed with its answer.

--sync sends each file that is new or changed since it was last sent (its time or size
is no longer what it was when it was sent), or missing on the server where the run lists
it (for binary files also one of another size there), never following a link out of
FOLDER. Nothing private is sent: version-control folders, .env files, editors&apos; backups
and temporaries, .DS_Store and Thumbs.db are left out, and so is whatever the site&apos;s
.publishignore (gitignore patterns, in FOLDER) or --exclude names. --delete refuses to
empty the site or to delete more than half of its files unless --max-delete allows it.
An address sftp://HOST[:PORT] speaks SFTP, checking the server&apos;s key against
~/.ssh/known_hosts.

The lines of a dry run that name what it would do (send NAME, delete NAME) and those that
name what is not published (skip NAME: reason) are for scripts to read: they stay English
in every language. The rest speaks the desktop&apos;s language (LANGUAGE, LC_ALL, LC_MESSAGES,
LANG); LC_ALL=C gives English throughout.

Exit codes: 0 everything was sent, 1 some file could not be sent, 2 a bad command line,
profile or folder, 3 no connection, the login was refused or the server&apos;s key or certificate was not
trusted.</source>
        <translation>Der Publisher von Tamberly: Er sendet die Dateien einer Website an ihren FTP- oder
SFTP-Server. Die Verbindung ist die des Basisordners im Editor (gefunden über den Ordner
des Profils oder der Synchronisation), sonst die, die der Editor übergeben hat. Ohne
Fenster geht der Fortschritt auf die Standardausgabe und gehen Meldungen auf die
Standardfehlerausgabe; jede Frage erhält die Antwort, die nichts ändert, sofern keine
der Optionen unten sie beantwortet, und wird mit ihrer Antwort ausgegeben.

--sync sendet jede Datei, die neu ist oder sich seit dem letzten Senden geändert hat (ihre
Zeit oder Größe ist nicht mehr die vom Senden), oder die auf dem Server fehlt, soweit der
Lauf ihn auflistet (bei Binärdateien auch eine, die dort eine andere Größe hat), und folgt
nie einem Link aus ORDNER hinaus. Nichts Privates wird gesendet: Ordner der
Versionsverwaltung, .env-Dateien, Sicherungs- und Zwischendateien von Editoren, .DS_Store
und Thumbs.db bleiben draußen, ebenso alles, was die .publishignore der Website
(gitignore-Muster, in ORDNER) oder --exclude nennt. --delete leert die Website nicht und
löscht nicht mehr als die Hälfte ihrer Dateien, es sei denn, --max-delete erlaubt es.
Eine Adresse sftp://HOST[:PORT] spricht SFTP und prüft den Schlüssel des Servers gegen
~/.ssh/known_hosts.

Die Zeilen eines Probelaufs, die nennen, was er täte (send NAME, delete NAME), und die
Zeilen, die nennen, was nicht veröffentlicht wird (skip NAME: reason), sind für Skripte
bestimmt: Sie bleiben in jeder Sprache englisch. Alles andere spricht die Sprache des
Desktops (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); LC_ALL=C ergibt durchgehend Englisch.

Rückgabewerte: 0 alles wurde gesendet, 1 eine Datei ließ sich nicht senden, 2 eine
falsche Befehlszeile, ein falsches Profil oder ein falscher Ordner, 3 keine Verbindung,
die Anmeldung wurde abgewiesen, oder dem Schlüssel oder Zertifikat des Servers wurde
nicht vertraut.</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Zeigt diese Hilfe und endet.</translation>
    </message>
    <message>
        <source>Shows the version and ends.</source>
        <translation>Zeigt die Version und endet.</translation>
    </message>
    <message>
        <source>The same as /b FOLDER.</source>
        <translation>Dasselbe wie /b ORDNER.</translation>
    </message>
    <message>
        <source>The same as /q.</source>
        <translation>Dasselbe wie /q.</translation>
    </message>
    <message>
        <source>The same as /l PROFILE.</source>
        <translation>Dasselbe wie /l PROFIL.</translation>
    </message>
    <message>
        <source>The same as /u PROFILE.</source>
        <translation>Dasselbe wie /u PROFIL.</translation>
    </message>
    <message>
        <source>Sends the files of the base folder FOLDER that changed since they were sent.</source>
        <translation>Sendet die Dateien des Basisordners ORDNER, die sich seit ihrem Senden geändert haben.</translation>
    </message>
    <message>
        <source>With --sync: prints what would be sent and deleted, and changes nothing.</source>
        <translation>Mit --sync: gibt aus, was gesendet und gelöscht würde, und ändert nichts.</translation>
    </message>
    <message>
        <source>With --sync: deletes the files on the server that the folder no longer has.</source>
        <translation>Mit --sync: löscht die Dateien auf dem Server, die der Ordner nicht mehr hat.</translation>
    </message>
    <message>
        <source>With /u or --sync: makes the site&apos;s remote folder when it is missing.</source>
        <translation>Mit /u oder --sync: legt den entfernten Ordner der Website an, wenn er fehlt.</translation>
    </message>
    <message>
        <source>Sends over N connections at once (1 to 16; the stored setting, 4 at first).</source>
        <translation>Sendet über N Verbindungen zugleich (1 bis 16; sonst die gespeicherte Einstellung, anfangs 4).</translation>
    </message>
    <message>
        <source>With /u or --sync: trusts an SFTP server whose key ~/.ssh/known_hosts does not have yet, and adds it there. A changed key is refused always.</source>
        <translation>Mit /u oder --sync: vertraut einem SFTP-Server, dessen Schlüssel ~/.ssh/known_hosts noch nicht kennt, und trägt ihn dort ein. Ein geänderter Schlüssel wird immer abgewiesen.</translation>
    </message>
    <message>
        <source>With /u or --sync: leaves out what PATTERN (in gitignore&apos;s form) matches, after the site&apos;s .publishignore; may be given again.</source>
        <translation>Mit /u oder --sync: lässt aus, worauf MUSTER (in der Form von gitignore) passt, nach der .publishignore der Website; darf mehrmals angegeben werden.</translation>
    </message>
    <message>
        <source>With --sync --delete: deletes at most N files, and allows a delete that would empty the site or remove more than half of it.</source>
        <translation>Mit --sync --delete: löscht höchstens N Dateien und erlaubt ein Löschen, das die Website leeren oder mehr als die Hälfte von ihr entfernen würde.</translation>
    </message>
    <message>
        <source>With /b: queues the files a sync would send once the window is up.</source>
        <translation>Mit /b: reiht die Dateien ein, die eine Synchronisation senden würde, sobald das Fenster offen ist.</translation>
    </message>
    <message>
        <source>With /u or --sync: sends at most RATE bytes a second over all connections together (each of N connections takes RATE/N); k and M suffixes for 1024 and 1024*1024.</source>
        <translation>Mit /u oder --sync: sendet über alle Verbindungen zusammen höchstens RATE Bytes je Sekunde (jede von N Verbindungen RATE/N); die Endungen k und M stehen für 1024 und 1024*1024.</translation>
    </message>
    <message>
        <source>With /u or --sync: trusts an FTPS server whose certificate no authority vouches for (self-signed) and that is not kept yet, and keeps it. A changed certificate is refused always.</source>
        <translation>Mit /u oder --sync: vertraut einem FTPS-Server, dessen Zertifikat keine Stelle beglaubigt (selbst signiert) und das noch nicht gespeichert ist, und speichert es. Ein geändertes Zertifikat wird immer abgewiesen.</translation>
    </message>
    <message>
        <source>publish: %1
Try &apos;publish --help&apos; for more information.
</source>
        <translation>publish: %1
Mehr dazu mit „publish --help“.
</translation>
    </message>
    <message>
        <source>/b FOLDER, /q, /l PROFILE or /u PROFILE.</source>
        <translation>/b ORDNER, /q, /l PROFIL oder /u PROFIL.</translation>
    </message>
    <message>
        <source>only one of --browse, --queue, --load, --upload and --sync at a time.</source>
        <translation>nur eine von --browse, --queue, --load, --upload und --sync auf einmal.</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos; after %2.</source>
        <translation>unerwartetes „%1“ nach %2.</translation>
    </message>
    <message>
        <source>/u needs the publish profile to send.</source>
        <translation>/u braucht das Profil, das gesendet werden soll.</translation>
    </message>
    <message>
        <source>--sync needs a folder.</source>
        <translation>--sync braucht einen Ordner.</translation>
    </message>
    <message>
        <source>--parallel takes a number of connections from 1 to %1.</source>
        <translation>--parallel nimmt eine Anzahl Verbindungen von 1 bis %1.</translation>
    </message>
    <message>
        <source>--max-delete takes a number of files.</source>
        <translation>--max-delete nimmt eine Anzahl Dateien.</translation>
    </message>
    <message>
        <source>--exclude goes with /u or --sync.</source>
        <translation>--exclude gehört zu /u oder --sync.</translation>
    </message>
    <message>
        <source>--max-delete goes with --sync --delete.</source>
        <translation>--max-delete gehört zu --sync --delete.</translation>
    </message>
    <message>
        <source>--limit-rate takes bytes a second, such as 200k or 2M.</source>
        <translation>--limit-rate nimmt Bytes je Sekunde, etwa 200k oder 2M.</translation>
    </message>
    <message>
        <source>--limit-rate goes with /u or --sync.</source>
        <translation>--limit-rate gehört zu /u oder --sync.</translation>
    </message>
    <message>
        <source>--accept-new-certificate goes with /u or --sync.</source>
        <translation>--accept-new-certificate gehört zu /u oder --sync.</translation>
    </message>
    <message>
        <source>--dry-run and --delete go with --sync.</source>
        <translation>--dry-run und --delete gehören zu --sync.</translation>
    </message>
    <message>
        <source>--create-dirs and --accept-new-host-key go with /u or --sync.</source>
        <translation>--create-dirs und --accept-new-host-key gehören zu /u oder --sync.</translation>
    </message>
    <message>
        <source>--changed goes with /b.</source>
        <translation>--changed gehört zu /b.</translation>
    </message>
    <message>
        <source>This program can only be opened by double clicking on a Publisher Profile File(*.ppl) in the file manager, or when opened by Tamberly.</source>
        <translation>Dieses Programm lässt sich nur durch einen Doppelklick auf eine Profildatei (*.ppl) im Dateimanager öffnen oder wenn Tamberly es öffnet.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>PROFILE</source>
        <translation>PROFIL</translation>
    </message>
    <message>
        <source>PATTERN</source>
        <translation>MUSTER</translation>
    </message>
    <message>
        <source>RATE</source>
        <translation>RATE</translation>
    </message>
    <message>
        <source>SWITCH</source>
        <translation>SCHALTER</translation>
    </message>
    <message>
        <source>[/b|/q|/l|/u] [ARGUMENT]</source>
        <translation>[/b|/q|/l|/u] [ARGUMENT]</translation>
    </message>
</context>
<context>
    <name>FileFacts</name>
    <message>
        <source>%1 - %2 sec(s)</source>
        <translation>%1 - %2 s</translation>
    </message>
</context>
<context>
    <name>FilePropertiesDialog</name>
    <message>
        <source>File Properties</source>
        <translation>Dateieigenschaften</translation>
    </message>
    <message>
        <source>Local Filename:</source>
        <translation>Lokaler Dateiname:</translation>
    </message>
    <message>
        <source>Where the file lies on this computer</source>
        <translation>Wo die Datei auf diesem Rechner liegt</translation>
    </message>
    <message>
        <source>Remote Filename:</source>
        <translation>Entfernter Dateiname:</translation>
    </message>
    <message>
        <source>The name the file gets on the server</source>
        <translation>Der Name, den die Datei auf dem Server erhält</translation>
    </message>
    <message>
        <source>Transfer Type:</source>
        <translation>Übertragungsart:</translation>
    </message>
    <message>
        <source>Ascii </source>
        <translation>ASCII </translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Sends the file as text, with the line ends the server uses</source>
        <translation>Sendet die Datei als Text, mit den Zeilenenden des Servers</translation>
    </message>
    <message>
        <source>Sends the file byte for byte</source>
        <translation>Sendet die Datei Byte für Byte</translation>
    </message>
    <message>
        <source>Probable Web URL:</source>
        <translation>Voraussichtliche Webadresse:</translation>
    </message>
    <message>
        <source>Where the page will probably be on the web once it is sent</source>
        <translation>Wo die Seite nach dem Senden voraussichtlich im Web zu finden ist</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>The size of the file</source>
        <translation>Die Größe der Datei</translation>
    </message>
    <message>
        <source>Estimated Transfer Times in seconds:</source>
        <translation>Geschätzte Übertragungszeiten in Sekunden:</translation>
    </message>
    <message>
        <source>The time a %1 kilobit modem takes</source>
        <translation>Die Zeit, die ein Modem mit %1 Kilobit braucht</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Keeps the transfer type chosen and closes the dialog</source>
        <translation>Übernimmt die gewählte Übertragungsart und schließt den Dialog</translation>
    </message>
</context>
<context>
    <name>FolderListing</name>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Disk Not Ready!</source>
        <translation>Das Laufwerk ist nicht bereit!</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>Laufwerksfehler</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>publish: %1 needs a display for its window; without one, send with /u PROFILE or --sync FOLDER.
</source>
        <translation>publish: %1 braucht für sein Fenster eine Anzeige; ohne eine senden Sie mit /u PROFIL oder --sync ORDNER.
</translation>
    </message>
    <message>
        <source>Publisher: %1
</source>
        <translation>Veröffentlichen: %1
</translation>
    </message>
    <message>
        <source>publish: %1 could not be started: %2
</source>
        <translation>publish: %1 ließ sich nicht starten: %2
</translation>
    </message>
</context>
<context>
    <name>PublishProfile</name>
    <message>
        <source>These files do not lie inside the base folder %1 and were not queued:</source>
        <translation>Diese Dateien liegen nicht im Basisordner %1 und wurden nicht eingereiht:</translation>
    </message>
</context>
<context>
    <name>PublishWindow</name>
    <message>
        <source>Local files</source>
        <translation>Lokale Dateien</translation>
    </message>
    <message>
        <source>The folders and files of the site: Enter or a double click opens a folder or queues a file, the Menu key offers the other commands.</source>
        <translation>Die Ordner und Dateien der Website: Eingabe oder ein Doppelklick öffnet einen Ordner oder reiht eine Datei ein, die Menütaste bietet die übrigen Befehle.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Local FileName</source>
        <translation>Lokaler Dateiname</translation>
    </message>
    <message>
        <source>Remote FileName</source>
        <translation>Entfernter Dateiname</translation>
    </message>
    <message>
        <source>Transfer Type</source>
        <translation>Übertragungsart</translation>
    </message>
    <message>
        <source>Publish queue</source>
        <translation>Warteschlange zum Veröffentlichen</translation>
    </message>
    <message>
        <source>The files that Upload Files sends, with their remote names and transfer types: Delete removes the selected files, the Menu key offers the other commands.</source>
        <translation>Die Dateien, die „Dateien hochladen“ sendet, mit ihren entfernten Namen und Übertragungsarten: Entf nimmt die ausgewählten Dateien heraus, die Menütaste bietet die übrigen Befehle.</translation>
    </message>
    <message>
        <source>&amp;Publish</source>
        <translation>&amp;Veröffentlichen</translation>
    </message>
    <message>
        <source>&amp;Save Profile</source>
        <translation>Profil &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Load Profile</source>
        <translation>Profil &amp;laden</translation>
    </message>
    <message>
        <source>Queue &amp;Changed Files</source>
        <translation>&amp;Geänderte Dateien einreihen</translation>
    </message>
    <message>
        <source>&amp;Upload Files..</source>
        <translation>Dateien &amp;hochladen..</translation>
    </message>
    <message>
        <source>Parallel Co&amp;nnections</source>
        <translation>&amp;Parallele Verbindungen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Add &amp;Selected Files</source>
        <translation>&amp;Markierte Dateien einreihen</translation>
    </message>
    <message>
        <source>Add &amp;HTML Files</source>
        <translation>&amp;HTML-Dateien einreihen</translation>
    </message>
    <message>
        <source>Select &amp;All     Ctrl+A</source>
        <translation>&amp;Alles auswählen     Strg+A</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>Alle e&amp;ntfernen</translation>
    </message>
    <message>
        <source>Properties..</source>
        <translation>Eigenschaften..</translation>
    </message>
    <message>
        <source>Transfer &amp;Type</source>
        <translation>Über&amp;tragungsart</translation>
    </message>
    <message>
        <source>&amp;Ascii</source>
        <translation>&amp;ASCII</translation>
    </message>
    <message>
        <source>&amp;Binary</source>
        <translation>&amp;Binär</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Ascii</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>No Files to publish!</source>
        <translation>Keine Dateien zum Veröffentlichen!</translation>
    </message>
    <message>
        <source>No file of the site has changed since it was last sent.</source>
        <translation>Keine Datei der Website hat sich seit ihrem letzten Senden geändert.</translation>
    </message>
    <message>
        <source>The changed files are in the queue already.</source>
        <translation>Die geänderten Dateien sind schon in der Warteschlange.</translation>
    </message>
    <message>
        <source>Local files and publish queue</source>
        <translation>Lokale Dateien und Warteschlange</translation>
    </message>
    <message>
        <source>The site&apos;s files above, the files to send below; the bar between them moves with the mouse</source>
        <translation>Oben die Dateien der Website, unten die zu sendenden; der Balken dazwischen lässt sich mit der Maus verschieben</translation>
    </message>
</context>
<context>
    <name>PublisherApp</name>
    <message>
        <source>OffLine mode detected. Please connect to a valid PPP(OK) server and try again.</source>
        <translation>Keine Verbindung zum Internet. Bitte stellen Sie eine Verbindung her und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Only one instance of the publisher can run at a time.</source>
        <translation>Es kann nur ein Publisher zugleich laufen.</translation>
    </message>
    <message>
        <source>The profile %1 does not exist!</source>
        <translation>Das Profil %1 gibt es nicht!</translation>
    </message>
    <message>
        <source>The hand-off file counts %1 files but names only %2 of them.</source>
        <translation>Die Übergabedatei zählt %1 Dateien, nennt aber nur %2 davon.</translation>
    </message>
</context>
<context>
    <name>PublisherSession</name>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>These files are not published, so they were not queued:</source>
        <translation>Diese Dateien werden nicht veröffentlicht und wurden deshalb nicht eingereiht:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>Publisher - %1</source>
        <translation>Veröffentlichen - %1</translation>
    </message>
    <message>
        <source>This does not seem to be a valid profile.</source>
        <translation>Das scheint kein gültiges Profil zu sein.</translation>
    </message>
    <message>
        <source>Save the current profile first?</source>
        <translation>Zuerst das aktuelle Profil speichern?</translation>
    </message>
    <message>
        <source>The profile %1 could not be saved.</source>
        <translation>Das Profil %1 ließ sich nicht speichern.</translation>
    </message>
    <message>
        <source>Please add files to the publish queu first.</source>
        <translation>Bitte reihen Sie zuerst Dateien in die Warteschlange ein.</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Save as different filename?</source>
        <translation>Unter einem anderen Dateinamen speichern?</translation>
    </message>
    <message>
        <source>Save this profile before exiting?</source>
        <translation>Dieses Profil vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Publisher Profiles(*.ppl)|*.ppl</source>
        <translation>Profile zum Veröffentlichen (*.ppl)|*.ppl</translation>
    </message>
</context>
<context>
    <name>RemoteListing</name>
    <message>
        <source>The folders on %1 go deeper than %2 levels below the site&apos;s folder (at %3), which no site needs: the server may show a folder inside itself. The look at the server stopped there, and nothing was changed.</source>
        <translation>Die Ordner auf %1 reichen tiefer als %2 Ebenen unter den Ordner der Website (bei %3), was keine Website braucht: Der Server zeigt vielleicht einen Ordner in sich selbst. Der Blick auf den Server endete dort, und nichts wurde geändert.</translation>
    </message>
</context>
<context>
    <name>RemoteNames</name>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
</context>
<context>
    <name>SendQueue</name>
    <message>
        <source>Active mode failed.. Sending in passive mode for the rest of this run</source>
        <translation>Aktiver Modus gescheitert.. Für den Rest dieses Laufs wird im passiven Modus gesendet</translation>
    </message>
    <message>
        <source>The server does not rename files.. Sending them directly under their names</source>
        <translation>Der Server benennt keine Dateien um.. Sie werden direkt unter ihren Namen gesendet</translation>
    </message>
    <message>
        <source>The server is busy.. Sending over fewer connections</source>
        <translation>Der Server ist ausgelastet.. Es wird über weniger Verbindungen gesendet</translation>
    </message>
    <message>
        <source>The upload goes on with the other files.</source>
        <translation>Das Hochladen geht mit den übrigen Dateien weiter.</translation>
    </message>
    <message>
        <source>Operation Aborted</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>The local file %1 could not be read (%2), so it was not sent.</source>
        <translation>Die lokale Datei %1 ließ sich nicht lesen (%2) und wurde deshalb nicht gesendet.</translation>
    </message>
    <message>
        <source>The remote name %1 of %2 is not allowed on an FTP server (a line break or a backslash cannot be part of a name there), so it was not sent.</source>
        <translation>Der entfernte Name %1 von %2 ist auf einem FTP-Server nicht erlaubt (ein Zeilenumbruch oder ein Backslash kann dort nicht Teil eines Namens sein), deshalb wurde die Datei nicht gesendet.</translation>
    </message>
    <message>
        <source>Two attempts were made to upload %1. Both were rejected...</source>
        <translation>Es gab zwei Versuche, %1 hochzuladen. Beide wurden abgewiesen...</translation>
    </message>
    <message>
        <source>Sending file %1 of %2..</source>
        <translation>Datei %1 von %2 wird gesendet..</translation>
    </message>
    <message>
        <source>Local: %1</source>
        <translation>Lokal: %1</translation>
    </message>
    <message>
        <source>Remote: %1</source>
        <translation>Entfernt: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t send file.. Checking directory structure</source>
        <translation>Datei ließ sich nicht senden.. Die Ordnerstruktur wird geprüft</translation>
    </message>
    <message>
        <source>Directory structure created.. Sending File..</source>
        <translation>Ordnerstruktur angelegt.. Datei wird gesendet..</translation>
    </message>
    <message>
        <source>The connection with the server was lost and could not be made again (%1). The upload stopped at file %2 of %3.</source>
        <translation>Die Verbindung zum Server ging verloren und ließ sich nicht wieder herstellen (%1). Das Hochladen endete bei Datei %2 von %3.</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>The send went on from byte %1, where it had broken off..</source>
        <translation>Das Senden ging ab Byte %1 weiter, wo es abgebrochen war..</translation>
    </message>
    <message>
        <source>The connection with the server was lost and could not be made again: %1 of %2 files were not sent.</source>
        <translation>Die Verbindung zum Server ging verloren und ließ sich nicht wieder herstellen: %1 von %2 Dateien wurden nicht gesendet.</translation>
    </message>
    <message>
        <source>The upload is complete, except for 1 file that was not sent:</source>
        <translation>Das Hochladen ist abgeschlossen, bis auf 1 Datei, die nicht gesendet wurde:</translation>
    </message>
    <message>
        <source>The upload is complete, except for %1 files that were not sent:</source>
        <translation>Das Hochladen ist abgeschlossen, bis auf %1 Dateien, die nicht gesendet wurden:</translation>
    </message>
</context>
<context>
    <name>SiteSync</name>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>The folder %1 on %2 could not be listed.</source>
        <translation>Der Ordner %1 auf %2 ließ sich nicht auflisten.</translation>
    </message>
    <message>
        <source>Looking at the files on the server..</source>
        <translation>Die Dateien auf dem Server werden angesehen..</translation>
    </message>
    <message>
        <source>Making 1 folder on the server..</source>
        <translation>1 Ordner wird auf dem Server angelegt..</translation>
    </message>
    <message>
        <source>Making %1 folders on the server..</source>
        <translation>%1 Ordner werden auf dem Server angelegt..</translation>
    </message>
    <message>
        <source>Deleting 1 file on the server..</source>
        <translation>1 Datei wird auf dem Server gelöscht..</translation>
    </message>
    <message>
        <source>Deleting %1 files on the server..</source>
        <translation>%1 Dateien werden auf dem Server gelöscht..</translation>
    </message>
    <message>
        <source>Deleted: %1</source>
        <translation>Gelöscht: %1</translation>
    </message>
    <message>
        <source>Removed folder: %1</source>
        <translation>Ordner entfernt: %1</translation>
    </message>
    <message>
        <source>These files could not be deleted on the server:</source>
        <translation>Diese Dateien ließen sich auf dem Server nicht löschen:</translation>
    </message>
    <message>
        <source>Connected! Sending files..</source>
        <translation>Verbunden! Dateien werden gesendet..</translation>
    </message>
</context>
<context>
    <name>SyncPublish</name>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>1 file to send</source>
        <translation>1 Datei zu senden</translation>
    </message>
    <message>
        <source>%1 files to send</source>
        <translation>%1 Dateien zu senden</translation>
    </message>
    <message>
        <source>1 file to delete</source>
        <translation>1 Datei zu löschen</translation>
    </message>
    <message>
        <source>%1 files to delete</source>
        <translation>%1 Dateien zu löschen</translation>
    </message>
    <message>
        <source>1 file unchanged</source>
        <translation>1 Datei unverändert</translation>
    </message>
    <message>
        <source>%1 files unchanged</source>
        <translation>%1 Dateien unverändert</translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation>%1 ausgelassen</translation>
    </message>
    <message>
        <source>The sync would delete %1 on the server, more than --max-delete %2 allows.</source>
        <translation>Die Synchronisation würde %1 auf dem Server löschen, mehr als --max-delete %2 erlaubt.</translation>
    </message>
    <message>
        <source>The sync would delete every file of the site on the server (%1): the base folder holds none of them. Is it the right folder, and is its disk there?</source>
        <translation>Die Synchronisation würde jede Datei der Website auf dem Server löschen (%1): Der Basisordner enthält keine davon. Ist es der richtige Ordner, und ist sein Laufwerk da?</translation>
    </message>
    <message>
        <source>The sync would delete %1 of the site&apos;s %2 files on the server, more than half of them.</source>
        <translation>Die Synchronisation würde %1 der %2 Dateien der Website auf dem Server löschen, mehr als die Hälfte.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Den Ordner %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Nothing was sent or deleted. To delete them all the same, give --max-delete %1 (or more).</source>
        <translation>Nichts wurde gesendet oder gelöscht. Um sie trotzdem zu löschen, geben Sie --max-delete %1 (oder mehr) an.</translation>
    </message>
    <message>
        <source>%1; a dry run, nothing was changed.</source>
        <translation>%1; ein Probelauf, nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Sync complete: 1 file sent</source>
        <translation>Synchronisation abgeschlossen: 1 Datei gesendet</translation>
    </message>
    <message>
        <source>Sync complete: %1 files sent</source>
        <translation>Synchronisation abgeschlossen: %1 Dateien gesendet</translation>
    </message>
    <message>
        <source>1 file deleted</source>
        <translation>1 Datei gelöscht</translation>
    </message>
    <message>
        <source>%1 files deleted</source>
        <translation>%1 Dateien gelöscht</translation>
    </message>
    <message>
        <source>1 folder kept as something is left in it</source>
        <translation>1 Ordner behalten, da noch etwas darin liegt</translation>
    </message>
    <message>
        <source>%1 folders kept as something is left in it</source>
        <translation>%1 Ordner behalten, da noch etwas darin liegt</translation>
    </message>
</context>
<context>
    <name>UploadRun</name>
    <message>
        <source>The host key of %1 is not known yet.<byte value="xd"/>
<byte value="xd"/>
The server shows this %2 key:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Is this your server&apos;s key? Then the connection goes on and the key is remembered in %4.</source>
        <translation>Der Schlüssel des Rechners %1 ist noch nicht bekannt.<byte value="xd"/>
<byte value="xd"/>
Der Server zeigt diesen %2-Schlüssel:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Ist das der Schlüssel Ihres Servers? Dann geht die Verbindung weiter, und der Schlüssel wird in %4 gespeichert.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not known yet, and no authority vouches for it: %2.<byte value="xd"/>
<byte value="xd"/>
Its SHA-256 fingerprint:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Is this your server&apos;s certificate? Then the connection goes on and the certificate is remembered in %4.</source>
        <translation>Das Zertifikat von %1 ist noch nicht bekannt, und keine Stelle beglaubigt es: %2.<byte value="xd"/>
<byte value="xd"/>
Sein SHA-256-Fingerabdruck:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Ist das das Zertifikat Ihres Servers? Dann geht die Verbindung weiter, und das Zertifikat wird in %4 gespeichert.</translation>
    </message>
    <message>
        <source>The directory %1 was not found.. Would you like to create it?<byte value="xd"/>
<byte value="xd"/>
If you choose &apos;No&apos; publishing will not preceed.</source>
        <translation>Der Ordner %1 wurde nicht gefunden.. Möchten Sie ihn anlegen?<byte value="xd"/>
<byte value="xd"/>
Wenn Sie „Nein“ wählen, wird nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>A Connection with %1 could not be established. The server refused the login of %2: %3<byte value="xd"/>
<byte value="xd"/>
An SFTP login takes your key (%4/id_ed25519, id_ecdsa or id_rsa, without a passphrase), a key of the SSH agent, or the site&apos;s password.</source>
        <translation>Eine Verbindung mit %1 ließ sich nicht herstellen. Der Server wies die Anmeldung von %2 ab: %3<byte value="xd"/>
<byte value="xd"/>
Eine SFTP-Anmeldung nimmt Ihren Schlüssel (%4/id_ed25519, id_ecdsa oder id_rsa, ohne Passphrase), einen Schlüssel des SSH-Agenten oder das Passwort der Website.</translation>
    </message>
    <message>
        <source>A Connection with %1 could not be established. The ftp server returned the following information: <byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Eine Verbindung mit %1 ließ sich nicht herstellen. Der FTP-Server gab folgende Auskunft: <byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>A Connection with %1 could not be established. Please verify that you have a valid PPP(OK) connection with an internet server.</source>
        <translation>Eine Verbindung mit %1 ließ sich nicht herstellen. Bitte prüfen Sie, ob eine Verbindung zum Internet besteht.</translation>
    </message>
    <message>
        <source>The host key of %1 has changed: the server now shows the %2 key %3, not the one %4 has for it. Someone may be listening in between, or the server has a new key. Nothing was sent.<byte value="xd"/>
<byte value="xd"/>
If the server&apos;s key was replaced on purpose, remove its old line (ssh-keygen -f &quot;%4&quot; -R &quot;%5&quot;) and connect again.</source>
        <translation>Der Schlüssel des Rechners %1 hat sich geändert: Der Server zeigt jetzt den %2-Schlüssel %3, nicht den, den %4 für ihn hat. Vielleicht hört jemand dazwischen mit, oder der Server hat einen neuen Schlüssel. Nichts wurde gesendet.<byte value="xd"/>
<byte value="xd"/>
Wenn der Schlüssel des Servers absichtlich ersetzt wurde, entfernen Sie seine alte Zeile (ssh-keygen -f &quot;%4&quot; -R &quot;%5&quot;) und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>The certificate of %1 has changed: the server now shows the certificate %2 (SHA-256), not the one %3 has for it. Someone may be listening in between, or the server has a new certificate. Nothing was sent.<byte value="xd"/>
<byte value="xd"/>
If the server&apos;s certificate was replaced on purpose, remove the line of %4 from that file and connect again.</source>
        <translation>Das Zertifikat von %1 hat sich geändert: Der Server zeigt jetzt das Zertifikat %2 (SHA-256), nicht das, das %3 für ihn hat. Vielleicht hört jemand dazwischen mit, oder der Server hat ein neues Zertifikat. Nichts wurde gesendet.<byte value="xd"/>
<byte value="xd"/>
Wenn das Zertifikat des Servers absichtlich ersetzt wurde, entfernen Sie die Zeile von %4 aus dieser Datei und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>The remote folder %1 is not allowed on an FTP server (a line break or a backslash cannot be part of a name there), so nothing was sent.</source>
        <translation>Der entfernte Ordner %1 ist auf einem FTP-Server nicht erlaubt (ein Zeilenumbruch oder ein Backslash kann dort nicht Teil eines Namens sein), deshalb wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>These remote names would lead outside the site&apos;s folder on the server, so nothing was sent:</source>
        <translation>Diese entfernten Namen würden auf dem Server aus dem Ordner der Website hinausführen, deshalb wurde nichts gesendet:</translation>
    </message>
    <message>
        <source>Creating directory %1</source>
        <translation>Ordner %1 wird angelegt</translation>
    </message>
    <message>
        <source>It seems you do not have write access to this ftp space. Please contact your system administrator..</source>
        <translation>Sie scheinen auf diesem FTP-Speicherplatz keine Schreibrechte zu haben. Bitte wenden Sie sich an Ihre Systemverwaltung..</translation>
    </message>
    <message>
        <source>Removing 1 temporary file that an earlier run left on the server..</source>
        <translation>1 Zwischendatei, die ein früherer Lauf auf dem Server ließ, wird entfernt..</translation>
    </message>
    <message>
        <source>Removing %1 temporary files that an earlier run left on the server..</source>
        <translation>%1 Zwischendateien, die ein früherer Lauf auf dem Server ließ, werden entfernt..</translation>
    </message>
    <message>
        <source>Connected.. Looking for directory, %1...</source>
        <translation>Verbunden.. Ordner %1 wird gesucht...</translation>
    </message>
    <message>
        <source>Connected! Sending files..</source>
        <translation>Verbunden! Dateien werden gesendet..</translation>
    </message>
    <message>
        <source>Upload complete..</source>
        <translation>Hochladen abgeschlossen..</translation>
    </message>
    <message>
        <source>Upload was completed successfully!</source>
        <translation>Das Hochladen war erfolgreich!</translation>
    </message>
</context>
<context>
    <name>UploadWindow</name>
    <message>
        <source>Uploading...</source>
        <translation>Hochladen...</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung mit %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>Local:</source>
        <translation>Lokal:</translation>
    </message>
    <message>
        <source>Remote: </source>
        <translation>Entfernt: </translation>
    </message>
    <message>
        <source>What the upload is doing</source>
        <translation>Was das Hochladen gerade tut</translation>
    </message>
    <message>
        <source>The file on this computer that is being sent</source>
        <translation>Die Datei auf diesem Rechner, die gerade gesendet wird</translation>
    </message>
    <message>
        <source>The name the file gets on the server</source>
        <translation>Der Name, den die Datei auf dem Server erhält</translation>
    </message>
    <message>
        <source>Upload progress</source>
        <translation>Fortschritt des Hochladens</translation>
    </message>
    <message>
        <source>How much of the queue has been sent</source>
        <translation>Wie viel der Warteschlange schon gesendet ist</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Stops the upload: the file under way is not finished and nothing more is sent</source>
        <translation>Beendet das Hochladen: Die Datei, die gerade unterwegs ist, wird nicht fertig gesendet, und nichts weiter wird gesendet</translation>
    </message>
    <message>
        <source>Cancelling..</source>
        <translation>Wird abgebrochen..</translation>
    </message>
    <message>
        <source>Sending %1 (%2 of %3)</source>
        <translation>Sende %1 (%2 von %3)</translation>
    </message>
    <message>
        <source>Uploading..</source>
        <translation>Hochladen..</translation>
    </message>
</context>
</TS>
