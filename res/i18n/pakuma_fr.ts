<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>About Pakuma</source>
        <translation>À propos de Pakuma</translation>
    </message>
    <message>
        <source>Pakuma Version %1</source>
        <translation>Pakuma version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>support:</source>
        <translation>Assistance&#xa0;:</translation>
    </message>
    <message>
        <source>sales:</source>
        <translation>Ventes&#xa0;:</translation>
    </message>
</context>
<context>
    <name>BoxSettings</name>
    <message>
        <source>Height of the box&apos;s front edge in pixels.</source>
        <translation>Hauteur de l&apos;arête avant de la boîte, en pixels.</translation>
    </message>
    <message>
        <source>Height of the spine&apos;s far edge, percent of the total height.</source>
        <translation>Hauteur de l&apos;arête arrière de la tranche, en pourcentage de la hauteur totale.</translation>
    </message>
    <message>
        <source>Height of the front&apos;s far edge, percent of the total height.</source>
        <translation>Hauteur de l&apos;arête arrière de la face avant, en pourcentage de la hauteur totale.</translation>
    </message>
    <message>
        <source>Width of the spine face in pixels.</source>
        <translation>Largeur de la face de la tranche, en pixels.</translation>
    </message>
    <message>
        <source>Width of the front face in pixels.</source>
        <translation>Largeur de la face avant, en pixels.</translation>
    </message>
    <message>
        <source>Length of the shadow&apos;s run in pixels.</source>
        <translation>Longueur de l&apos;ombre portée, en pixels.</translation>
    </message>
    <message>
        <source>Shadow angle in degrees.</source>
        <translation>Angle de l&apos;ombre, en degrés.</translation>
    </message>
    <message>
        <source>Darkness of the shadow, 0 to 255.</source>
        <translation>Obscurité de l&apos;ombre, de 0 à 255.</translation>
    </message>
    <message>
        <source>Height of the reflection in pixels.</source>
        <translation>Hauteur du reflet, en pixels.</translation>
    </message>
    <message>
        <source>Strength of the reflection, 0 to 255.</source>
        <translation>Intensité du reflet, de 0 à 255.</translation>
    </message>
    <message>
        <source>Draw no shadow.</source>
        <translation>Ne pas dessiner d&apos;ombre.</translation>
    </message>
    <message>
        <source>Draw no reflection.</source>
        <translation>Ne pas dessiner de reflet.</translation>
    </message>
</context>
<context>
    <name>Hyperlink</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Le système d&apos;exploitation manque
de mémoire ou de ressources.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Le fichier spécifié est introuvable.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Le chemin spécifié est introuvable.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Le système d&apos;exploitation a refusé
l&apos;accès au fichier spécifié.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>La mémoire est insuffisante pour terminer l&apos;opération.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Le fichier .EXE n&apos;est pas valide
(.EXE non Win32 ou erreur dans l&apos;image .EXE).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Une violation de partage s&apos;est produite. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>L&apos;association du nom de fichier est
incomplète ou non valide.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>La transaction DDE n&apos;a pas pu
aboutir car le délai de la requête a expiré.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>La transaction DDE a échoué.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>La transaction DDE n&apos;a pas pu
aboutir car d&apos;autres transactions DDE
étaient en cours de traitement.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Aucune application n&apos;est associée
à l&apos;extension de nom de fichier indiquée.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>La bibliothèque de liens dynamiques spécifiée est introuvable.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Une erreur inconnue (%1) s&apos;est produite.</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Impossible d&apos;ouvrir le lien hypertexte&#xa0;:

</translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>BMP - Windows Bitmap</source>
        <translation>BMP - Bitmap Windows</translation>
    </message>
    <message>
        <source>JPG - JPEG Files</source>
        <translation>JPG - Fichiers JPEG</translation>
    </message>
    <message>
        <source>PNG - Portable Network Graphics</source>
        <translation>PNG - Images Portable Network Graphics</translation>
    </message>
    <message>
        <source>GIF - Compuserve GIF</source>
        <translation>GIF - GIF Compuserve</translation>
    </message>
    <message>
        <source>WEBP - WebP Image</source>
        <translation>WEBP - Image WebP</translation>
    </message>
    <message>
        <source>TIF - Tagged Image File Format</source>
        <translation>TIF - Images Tagged Image File Format</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
</context>
<context>
    <name>LoadProblem</name>
    <message>
        <source>file missing</source>
        <translation>fichier manquant</translation>
    </message>
    <message>
        <source>a FIFO, not a regular file</source>
        <translation>un FIFO, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>a device, not a regular file</source>
        <translation>un périphérique, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>illisible</translation>
    </message>
    <message>
        <source>not an image</source>
        <translation>pas une image</translation>
    </message>
    <message>
        <source>unsupported format</source>
        <translation>format non pris en charge</translation>
    </message>
    <message>
        <source>larger than the memory limit</source>
        <translation>dépasse la limite de mémoire</translation>
    </message>
    <message>
        <source>damaged BMP data</source>
        <translation>données BMP endommagées</translation>
    </message>
    <message>
        <source>damaged JPEG data</source>
        <translation>données JPEG endommagées</translation>
    </message>
    <message>
        <source>damaged PNG data</source>
        <translation>données PNG endommagées</translation>
    </message>
    <message>
        <source>damaged GIF data</source>
        <translation>données GIF endommagées</translation>
    </message>
    <message>
        <source>damaged WebP data</source>
        <translation>données WebP endommagées</translation>
    </message>
    <message>
        <source>damaged TIFF data</source>
        <translation>données TIFF endommagées</translation>
    </message>
    <message>
        <source>damaged colour profile</source>
        <translation>profil colorimétrique endommagé</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Can&apos;t load the right image!</source>
        <translation>Impossible de charger l&apos;image de droite&#xa0;!</translation>
    </message>
    <message>
        <source>Can&apos;t load the left image!</source>
        <translation>Impossible de charger l&apos;image de gauche&#xa0;!</translation>
    </message>
    <message>
        <source>Only partial image will be saved!</source>
        <translation>Seule une partie de l&apos;image sera enregistrée&#xa0;!</translation>
    </message>
    <message>
        <source>Can&apos;t load the top image!</source>
        <translation>Impossible de charger l&apos;image du dessus&#xa0;!</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Set Images</source>
        <translation>Définir les images</translation>
    </message>
    <message>
        <source>Save as New Preset</source>
        <translation>Enr. nouv. préréglage</translation>
    </message>
    <message>
        <source>Delete the Selected</source>
        <translation>Suppr. la sélection</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Déf.</translation>
    </message>
    <message>
        <source>Box Size</source>
        <translation>Taille de la boîte</translation>
    </message>
    <message>
        <source>Total Height</source>
        <translation>Haut. totale</translation>
    </message>
    <message>
        <source>Left Percentage</source>
        <translation>Pourc. gauche</translation>
    </message>
    <message>
        <source>Right Percentage</source>
        <translation>Pourc. droite</translation>
    </message>
    <message>
        <source>Save Pakuma Image</source>
        <translation>Enr. image Pakuma</translation>
    </message>
    <message>
        <source>Left Width</source>
        <translation>Largeur g.</translation>
    </message>
    <message>
        <source>Right Width</source>
        <translation>Largeur d.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Prérég.</translation>
    </message>
    <message>
        <source>Use Shadow</source>
        <translation>Avec ombre</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Long.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Use Reflection</source>
        <translation>Avec reflet</translation>
    </message>
    <message>
        <source>Reflection</source>
        <translation>Reflet</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appl.</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>The saved presets; Apply sets the one chosen</source>
        <translation>Les préréglages enregistrés&#xa0;; le bouton Appl. applique celui choisi</translation>
    </message>
    <message>
        <source>Save the current settings as a new preset</source>
        <translation>Enregistrer les réglages actuels comme nouveau préréglage</translation>
    </message>
    <message>
        <source>Delete the chosen preset</source>
        <translation>Supprimer le préréglage choisi</translation>
    </message>
    <message>
        <source>Set the sliders to the chosen preset</source>
        <translation>Régler les curseurs sur le préréglage choisi</translation>
    </message>
    <message>
        <source>Set the spine image</source>
        <translation>Définir l&apos;image de la tranche</translation>
    </message>
    <message>
        <source>Set the front cover image</source>
        <translation>Définir l&apos;image de couverture</translation>
    </message>
    <message>
        <source>Spine image</source>
        <translation>Image de la tranche</translation>
    </message>
    <message>
        <source>The spine image; drop an image here to set it</source>
        <translation>L&apos;image de la tranche&#xa0;; déposez une image ici pour la définir</translation>
    </message>
    <message>
        <source>Front cover image</source>
        <translation>Image de couverture</translation>
    </message>
    <message>
        <source>The front cover image; drop an image here to set it</source>
        <translation>L&apos;image de couverture&#xa0;; déposez une image ici pour la définir</translation>
    </message>
    <message>
        <source>Save the box picture to a file</source>
        <translation>Enregistrer l&apos;image de la boîte dans un fichier</translation>
    </message>
    <message>
        <source>Draw the banded shadow left of the box</source>
        <translation>Dessiner l&apos;ombre en bandes à gauche de la boîte</translation>
    </message>
    <message>
        <source>Draw the reflection below the box</source>
        <translation>Dessiner le reflet sous la boîte</translation>
    </message>
    <message>
        <source>Pakuma</source>
        <translation>Pakuma</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a slider&apos;s name: its group&apos;s title, then its label</comment>
        <translation>%2 (%1)</translation>
    </message>
</context>
<context>
    <name>PresetNameDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>Enregistrer le préréglage</translation>
    </message>
    <message>
        <source>Please input a name for the new preset:</source>
        <translation>Nom du nouveau préréglage&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The name is duplicated!</source>
        <translation>Ce nom existe déjà&#xa0;!</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>the file is larger than 64 MiB, too large for a preset file</source>
        <translation>le fichier dépasse 64 Mio, trop volumineux pour un fichier de préréglages</translation>
    </message>
    <message>
        <source>another program keeps the preset file locked</source>
        <translation>un autre programme garde le fichier de préréglages verrouillé</translation>
    </message>
    <message>
        <source>the wait for the preset file was cancelled</source>
        <translation>l&apos;attente du fichier de préréglages a été annulée</translation>
    </message>
    <message>
        <source>A preset name can&apos;t be empty!</source>
        <translation>Le nom d&apos;un préréglage ne peut pas être vide&#xa0;!</translation>
    </message>
    <message>
        <source>A preset name can&apos;t contain &quot;]&quot;, &quot;=&quot; or a line break!</source>
        <translation>Le nom d&apos;un préréglage ne peut contenir ni «&#xa0;]&#xa0;», ni «&#xa0;=&#xa0;», ni saut de ligne&#xa0;!</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>JPEG &amp;quality:</source>
        <translation>&amp;Qualité JPEG&#xa0;:</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>Qualité JPEG</translation>
    </message>
    <message>
        <source>JPEG quality from 0 to 100: higher keeps more detail in larger files</source>
        <translation>Qualité JPEG de 0 à 100&#xa0;: plus elle est élevée, plus les détails sont conservés, dans des fichiers plus gros</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Maximale</translation>
    </message>
    <message>
        <source>PNG &amp;compression:</source>
        <translation>&amp;Compression PNG&#xa0;:</translation>
    </message>
    <message>
        <source>PNG compression</source>
        <translation>Compression PNG</translation>
    </message>
    <message>
        <source>How hard a PNG is compressed: the pixels are the same; Best makes the smallest files and takes the longest</source>
        <translation>Niveau de compression du PNG&#xa0;: les pixels restent identiques&#xa0;; Maximale donne les plus petits fichiers mais prend le plus de temps</translation>
    </message>
</context>
<context>
    <name>SaveProblem</name>
    <message>
        <source>nothing has been rendered yet</source>
        <translation>aucun rendu n&apos;a encore été effectué</translation>
    </message>
    <message>
        <source>the box picture is empty or too large to save</source>
        <translation>l&apos;image de la boîte est vide ou trop grande pour être enregistrée</translation>
    </message>
    <message>
        <source>the picture is too large to save</source>
        <translation>l&apos;image est trop grande pour être enregistrée</translation>
    </message>
    <message>
        <source>not enough memory for a %1 × %2 picture</source>
        <translation>mémoire insuffisante pour une image de %1 × %2</translation>
    </message>
    <message>
        <source>standard output took only part of the picture</source>
        <translation>la sortie standard n&apos;a reçu qu&apos;une partie de l&apos;image</translation>
    </message>
    <message>
        <source>no image format has this file name&apos;s extension</source>
        <translation>aucun format d&apos;image ne correspond à l&apos;extension de ce nom de fichier</translation>
    </message>
    <message>
        <source>there is no picture to write</source>
        <translation>il n&apos;y a aucune image à écrire</translation>
    </message>
    <message>
        <source>a WebP picture holds at most %1 pixels a side; this one is %2 x %3</source>
        <translation>une image WebP fait au plus %1 pixels de côté&#xa0;; celle-ci fait %2 x %3</translation>
    </message>
    <message>
        <source>it is a FIFO, not a regular file</source>
        <translation>c&apos;est un FIFO, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>c&apos;est un périphérique, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the data could not be encoded</source>
        <translation>les données n&apos;ont pas pu être encodées</translation>
    </message>
</context>
<context>
    <name>View3D</name>
    <message>
        <source>distance: the camera would be inside or beside this box; at least %1</source>
        <translation>distance&#xa0;: la caméra serait à l&apos;intérieur ou à côté de cette boîte&#xa0;; au moins %1</translation>
    </message>
    <message>
        <source>%1 must be from %2 to %3, not %4</source>
        <translation>%1 doit être entre %2 et %3, et non %4</translation>
    </message>
    <message>
        <source>%1 must be a whole number, not %2</source>
        <translation>%1 doit être un nombre entier, et non %2</translation>
    </message>
    <message>
        <source>box: every side must be a positive number</source>
        <translation>box&#xa0;: chaque côté doit être un nombre positif</translation>
    </message>
    <message>
        <source>box: the longest side may be at most %1 times the shortest</source>
        <translation>box : le plus long côté peut mesurer au plus %1 fois le plus court</translation>
    </message>
</context>
<context>
    <name>View3DPanel</name>
    <message>
        <source>Top picture</source>
        <translation>Image du dessus</translation>
    </message>
    <message>
        <source>The top face&apos;s picture; without one the top carries on the front picture&apos;s top row</source>
        <translation>L&apos;image de la face du dessus&#xa0;; sans elle, le dessus prolonge la ligne supérieure de l&apos;image de couverture</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vue 3D</translation>
    </message>
    <message>
        <source>Show the box as an object seen by a camera, turned and tilted, its top in sight; the far-edge percentages and face widths do not apply meanwhile</source>
        <translation>Afficher la boîte comme un objet vu par une caméra, pivotée et inclinée, le dessus visible&#xa0;; les pourcentages d&apos;arête arrière et les largeurs des faces ne s&apos;appliquent pas pendant ce temps</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Dessus</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Définir</translation>
    </message>
    <message>
        <source>Set top picture</source>
        <translation>Définir l&apos;image du dessus</translation>
    </message>
    <message>
        <source>Choose the picture for the box&apos;s top face</source>
        <translation>Choisir l&apos;image de la face du dessus de la boîte</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Turn the box from its front face on (0°) to its spine face on (90°)</source>
        <translation>Faire pivoter la boîte, de la face avant vue de face (0°) à la tranche vue de face (90°)</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Inclinaison</translation>
    </message>
    <message>
        <source>Raise the eye above the box&apos;s mid height (above 0° the top shows) or lower it</source>
        <translation>Élever l&apos;œil au-dessus de la mi-hauteur de la boîte (au-delà de 0°, le dessus est visible) ou l&apos;abaisser</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>How far the eye is from the box&apos;s centre, in box heights: nearer gives a steeper perspective</source>
        <translation>Distance entre l&apos;œil et le centre de la boîte, en hauteurs de boîte&#xa0;: plus l&apos;œil est proche, plus la perspective est marquée</translation>
    </message>
    <message>
        <source>Shading</source>
        <translation>Ombrage</translation>
    </message>
    <message>
        <source>How much a light from above, front left darkens or lightens the spine and the top</source>
        <translation>Dans quelle mesure une lumière venant d&apos;en haut, à l&apos;avant gauche, assombrit ou éclaircit la tranche et le dessus</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Can&apos;t save the image file!</source>
        <translation>Impossible d&apos;enregistrer le fichier image&#xa0;!</translation>
    </message>
    <message>
        <source>there is no box picture yet: set both images first</source>
        <translation>il n&apos;y a pas encore d&apos;image de boîte&#xa0;: définissez d&apos;abord les deux images</translation>
    </message>
    <message>
        <source>All Files (%1) (*)</source>
        <translation>Tous les fichiers (%1) (*)</translation>
    </message>
    <message>
        <source>Please set images first!</source>
        <translation>Veuillez d&apos;abord définir les images&#xa0;!</translation>
    </message>
    <message>
        <source>Can&apos;t support this file format. Please select a file with format of %1.</source>
        <translation>Ce format de fichier n&apos;est pas pris en charge. Veuillez choisir un fichier au format %1.</translation>
    </message>
    <message>
        <source>&amp;Live Preview</source>
        <translation>&amp;Aperçu en direct</translation>
    </message>
    <message>
        <source>Redraw the box while a slider is dragged</source>
        <translation>Redessiner la boîte pendant le déplacement d&apos;un curseur</translation>
    </message>
    <message>
        <source>Live Preview skips redraws: each takes %1 ms</source>
        <translation>L&apos;aperçu en direct saute des rendus&#xa0;: chacun prend %1 ms</translation>
    </message>
    <message>
        <source>Another program is using the preset file. Waiting for it...</source>
        <translation>Un autre programme utilise le fichier de préréglages. En attente de sa libération...</translation>
    </message>
    <message>
        <source>Can&apos;t read the presets in %1:
%2</source>
        <translation>Impossible de lire les préréglages de %1&#xa0;:
%2</translation>
    </message>
    <message>
        <source>The preset %1 is no longer in the preset file!</source>
        <translation>Le préréglage %1 ne figure plus dans le fichier de préréglages&#xa0;!</translation>
    </message>
    <message>
        <source>Can&apos;t mark the preset %1 as current!
%2</source>
        <translation>Impossible de marquer le préréglage %1 comme actif&#xa0;!
%2</translation>
    </message>
    <message>
        <source>Preset &quot;default&quot; should not be deleted!</source>
        <translation>Le préréglage &quot;default&quot; ne doit pas être supprimé&#xa0;!</translation>
    </message>
    <message>
        <source>Can&apos;t delete the preset %1!
%2</source>
        <translation>Impossible de supprimer le préréglage %1&#xa0;!
%2</translation>
    </message>
    <message>
        <source>The preset %1 is deleted!</source>
        <translation>Le préréglage %1 a été supprimé&#xa0;!</translation>
    </message>
    <message>
        <source>Can&apos;t save preset!
%1</source>
        <translation>Impossible d&apos;enregistrer le préréglage&#xa0;!
%1</translation>
    </message>
    <message>
        <source>The name is duplicated!</source>
        <translation>Ce nom existe déjà&#xa0;!</translation>
    </message>
    <message>
        <source>Reading the face images...</source>
        <translation>Lecture des images des faces...</translation>
    </message>
    <message>
        <source>&amp;Transparent Background</source>
        <translation>&amp;Fond transparent</translation>
    </message>
    <message>
        <source>Save %1 pictures with a transparent background</source>
        <translation>Enregistrer les images %1 avec un fond transparent</translation>
    </message>
    <message>
        <source>True &amp;Perspective</source>
        <translation>&amp;Perspective réelle</translation>
    </message>
    <message>
        <source>Map each face&apos;s picture in perspective, its far half narrower than its near half</source>
        <translation>Plaquer l&apos;image de chaque face en perspective, sa moitié éloignée plus étroite que sa moitié proche</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vue 3D</translation>
    </message>
    <message>
        <source>Can&apos;t show the preset &quot;%1&quot; in 3D!
%2</source>
        <translation>Impossible d&apos;afficher le préréglage &quot;%1&quot; en 3D&#xa0;!
%2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Enregistrer	Ctrl+S</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Enregistrer le document actif</translation>
    </message>
    <message>
        <source>Export &amp;Full Picture...</source>
        <translation>Exporter l&apos;image &amp;complète...</translation>
    </message>
    <message>
        <source>Save the whole box picture, whatever the window&apos;s size</source>
        <translation>Enregistrer l&apos;image entière de la boîte, quelle que soit la taille de la fenêtre</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Quitter l&apos;application&#xa0;; propose d&apos;enregistrer les documents</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Barre d&apos;état</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Afficher ou masquer la barre d&apos;état</translation>
    </message>
    <message>
        <source>S&amp;mooth Edges</source>
        <translation>Bords &amp;lissés</translation>
    </message>
    <message>
        <source>Average the face images and smooth the box&apos;s slanted edges</source>
        <translation>Moyenner les pixels des images des faces et lisser les bords obliques de la boîte</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>&amp;About Pakuma...</source>
        <translation>À &amp;propos de Pakuma...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Afficher les informations sur le programme, le numéro de version et le copyright</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Box picture</source>
        <translation>Image de la boîte</translation>
    </message>
    <message>
        <source>The box picture as Save writes it; drop one or two images here to set the faces</source>
        <translation>L&apos;image de la boîte telle qu&apos;Enregistrer l&apos;écrit&#xa0;; déposez une ou deux images ici pour définir les faces</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
</TS>
