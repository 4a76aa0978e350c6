<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileSystem</name>
    <message>
        <source>Disk Not Ready!</source>
        <translation>Das Laufwerk ist nicht bereit!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>FtpConnection</name>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>The address is not a valid host name.</source>
        <translation>Die Adresse ist kein gültiger Rechnername.</translation>
    </message>
    <message>
        <source>The network functions could not be set up.</source>
        <translation>Die Netzwerkfunktionen ließen sich nicht einrichten.</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is %2, not a file that can be sent.</source>
        <translation>%1 ist %2 und keine Datei, die sich senden lässt.</translation>
    </message>
    <message>
        <source>it could not be read to its end</source>
        <translation>sie ließ sich nicht bis zum Ende lesen</translation>
    </message>
    <message>
        <source>A line break cannot be part of a name on an FTP server.</source>
        <translation>Ein Zeilenumbruch kann auf einem FTP-Server nicht Teil eines Namens sein.</translation>
    </message>
    <message>
        <source>The server&apos;s key was added to %1.</source>
        <translation>Der Schlüssel des Servers wurde in %1 aufgenommen.</translation>
    </message>
    <message>
        <source>The server&apos;s key could not be added to %1: %2.</source>
        <translation>Der Schlüssel des Servers ließ sich nicht in %1 aufnehmen: %2.</translation>
    </message>
    <message>
        <source>it is made out to another name</source>
        <translation>es ist auf einen anderen Namen ausgestellt</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was added to %1.</source>
        <translation>Das Zertifikat des Servers wurde in %1 aufgenommen.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be added to %1: %2.</source>
        <translation>Das Zertifikat des Servers ließ sich nicht in %1 aufnehmen: %2.</translation>
    </message>
</context>
<context>
    <name>KnownCertificates</name>
    <message>
        <source>the certificate cannot be named in %1</source>
        <translation>das Zertifikat lässt sich in %1 nicht eintragen</translation>
    </message>
</context>
<context>
    <name>OpenedForSending</name>
    <message>
        <source>%1 leads out of the site&apos;s folder, so it is not sent.</source>
        <translation>%1 führt aus dem Ordner der Website hinaus und wird deshalb nicht gesendet.</translation>
    </message>
    <message>
        <source>%1 leads out of the site&apos;s folder (to %2), so it is not sent.</source>
        <translation>%1 führt aus dem Ordner der Website hinaus (nach %2) und wird deshalb nicht gesendet.</translation>
    </message>
</context>
<context>
    <name>SiteExclusions</name>
    <message>
        <source>the built-in list</source>
        <translation>die eingebaute Liste</translation>
    </message>
    <message>
        <source>The site&apos;s exclusion rules in %1 cannot be read, so nothing is published until they can.</source>
        <translation>Die Ausschlussregeln der Website in %1 lassen sich nicht lesen; bis das wieder geht, wird nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 Zeile %2</translation>
    </message>
    <message>
        <source>left out by %1 (%2)</source>
        <translation>ausgelassen durch %1 (%2)</translation>
    </message>
    <message>
        <source>its name holds a line break, which an FTP command cannot carry (SFTP can)</source>
        <translation>ihr Name enthält einen Zeilenumbruch, den ein FTP-Befehl nicht übertragen kann (SFTP kann es)</translation>
    </message>
    <message>
        <source>its name holds a backslash, which FTP servers may take for a folder separator (SFTP sends it)</source>
        <translation>ihr Name enthält einen Backslash, den FTP-Server als Ordnertrenner lesen können (SFTP sendet ihn)</translation>
    </message>
    <message>
        <source>it lies outside the site&apos;s folder</source>
        <translation>sie liegt außerhalb des Ordners der Website</translation>
    </message>
    <message>
        <source>a link that leads out of the site&apos;s folder</source>
        <translation>ein Link, der aus dem Ordner der Website hinausführt</translation>
    </message>
    <message>
        <source>a link to %1, %2</source>
        <translation>ein Link auf %1, %2</translation>
    </message>
</context>
<context>
    <name>SiteRecords</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>The desktop keyring holds no password for %1 any more: enter it again in the editor, in the site&apos;s Base Folder Properties.</source>
        <translation>Der Schlüsselbund des Desktops enthält kein Passwort mehr für %1: Geben Sie es im Editor erneut ein, in den Basisordner-Eigenschaften der Site.</translation>
    </message>
    <message>
        <source>The password for %1 is kept in the desktop keyring, which is locked: unlock it (log in to the desktop) and try again.</source>
        <translation>Das Passwort für %1 liegt im Schlüsselbund des Desktops, der gesperrt ist: Entsperren Sie ihn (melden Sie sich am Desktop an) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The password for %1 is kept in the desktop keyring, which this run cannot reach: %2.</source>
        <translation>Das Passwort für %1 liegt im Schlüsselbund des Desktops, den dieser Lauf nicht erreicht: %2.</translation>
    </message>
</context>
<context>
    <name>SshHostKeys</name>
    <message>
        <source>the server&apos;s key is of no form ssh knows</source>
        <translation>der Schlüssel des Servers hat keine Form, die ssh kennt</translation>
    </message>
</context>
</TS>
