<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>About</name>
    <message>
        <source>About Pakuma</source>
        <translation>Acerca de Pakuma</translation>
    </message>
    <message>
        <source>Pakuma Version %1</source>
        <translation>Pakuma versión %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>support:</source>
        <translation>asistencia:</translation>
    </message>
    <message>
        <source>sales:</source>
        <translation>ventas:</translation>
    </message>
</context>
<context>
    <name>BoxSettings</name>
    <message>
        <source>Height of the box&apos;s front edge in pixels.</source>
        <translation>Altura del borde delantero de la caja en píxeles.</translation>
    </message>
    <message>
        <source>Height of the spine&apos;s far edge, percent of the total height.</source>
        <translation>Altura del borde lejano del lomo, en porcentaje de la altura total.</translation>
    </message>
    <message>
        <source>Height of the front&apos;s far edge, percent of the total height.</source>
        <translation>Altura del borde lejano de la cara frontal, en porcentaje de la altura total.</translation>
    </message>
    <message>
        <source>Width of the spine face in pixels.</source>
        <translation>Ancho de la cara del lomo en píxeles.</translation>
    </message>
    <message>
        <source>Width of the front face in pixels.</source>
        <translation>Ancho de la cara frontal en píxeles.</translation>
    </message>
    <message>
        <source>Length of the shadow&apos;s run in pixels.</source>
        <translation>Largo del recorrido de la sombra en píxeles.</translation>
    </message>
    <message>
        <source>Shadow angle in degrees.</source>
        <translation>Ángulo de la sombra en grados.</translation>
    </message>
    <message>
        <source>Darkness of the shadow, 0 to 255.</source>
        <translation>Oscuridad de la sombra, de 0 a 255.</translation>
    </message>
    <message>
        <source>Height of the reflection in pixels.</source>
        <translation>Altura del reflejo en píxeles.</translation>
    </message>
    <message>
        <source>Strength of the reflection, 0 to 255.</source>
        <translation>Intensidad del reflejo, de 0 a 255.</translation>
    </message>
    <message>
        <source>Draw no shadow.</source>
        <translation>No dibujar sombra.</translation>
    </message>
    <message>
        <source>Draw no reflection.</source>
        <translation>No dibujar reflejo.</translation>
    </message>
</context>
<context>
    <name>Hyperlink</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>El sistema operativo se ha quedado
sin memoria o sin recursos.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>No se encontró el archivo especificado.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>No se encontró la ruta especificada.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>El sistema operativo denegó
el acceso al archivo especificado.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>No había memoria suficiente para completar la operación.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>El archivo .EXE no es válido
(.EXE no Win32 o error en la imagen .EXE).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Se produjo una infracción de uso compartido. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>La asociación del nombre de archivo
está incompleta o no es válida.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>La transacción DDE no se pudo
completar porque se agotó el tiempo de espera de la solicitud.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>La transacción DDE falló.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>La transacción DDE no se pudo
completar porque se estaban procesando
otras transacciones DDE.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>No hay ninguna aplicación asociada
con la extensión de nombre de archivo indicada.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>No se encontró la biblioteca de vínculos dinámicos especificada.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Se produjo un error desconocido (%1).</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>No se puede abrir el hipervínculo:

</translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>BMP - Windows Bitmap</source>
        <translation>BMP - Mapa de bits de Windows</translation>
    </message>
    <message>
        <source>JPG - JPEG Files</source>
        <translation>JPG - Archivos JPEG</translation>
    </message>
    <message>
        <source>PNG - Portable Network Graphics</source>
        <translation>PNG - Gráficos de red portátiles</translation>
    </message>
    <message>
        <source>GIF - Compuserve GIF</source>
        <translation>GIF - GIF de Compuserve</translation>
    </message>
    <message>
        <source>WEBP - WebP Image</source>
        <translation>WEBP - Imagen WebP</translation>
    </message>
    <message>
        <source>TIF - Tagged Image File Format</source>
        <translation>TIF - Formato de archivo de imagen con etiquetas</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 o %2</translation>
    </message>
</context>
<context>
    <name>LoadProblem</name>
    <message>
        <source>file missing</source>
        <translation>falta el archivo</translation>
    </message>
    <message>
        <source>a FIFO, not a regular file</source>
        <translation>un FIFO, no un archivo normal</translation>
    </message>
    <message>
        <source>a device, not a regular file</source>
        <translation>un dispositivo, no un archivo normal</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
    <message>
        <source>not an image</source>
        <translation>no es una imagen</translation>
    </message>
    <message>
        <source>unsupported format</source>
        <translation>formato no admitido</translation>
    </message>
    <message>
        <source>larger than the memory limit</source>
        <translation>supera el límite de memoria</translation>
    </message>
    <message>
        <source>damaged BMP data</source>
        <translation>datos BMP dañados</translation>
    </message>
    <message>
        <source>damaged JPEG data</source>
        <translation>datos JPEG dañados</translation>
    </message>
    <message>
        <source>damaged PNG data</source>
        <translation>datos PNG dañados</translation>
    </message>
    <message>
        <source>damaged GIF data</source>
        <translation>datos GIF dañados</translation>
    </message>
    <message>
        <source>damaged WebP data</source>
        <translation>datos WebP dañados</translation>
    </message>
    <message>
        <source>damaged TIFF data</source>
        <translation>datos TIFF dañados</translation>
    </message>
    <message>
        <source>damaged colour profile</source>
        <translation>perfil de color dañado</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Can&apos;t load the right image!</source>
        <translation>¡No se puede cargar la imagen derecha!</translation>
    </message>
    <message>
        <source>Can&apos;t load the left image!</source>
        <translation>¡No se puede cargar la imagen izquierda!</translation>
    </message>
    <message>
        <source>Only partial image will be saved!</source>
        <translation>¡Solo se guardará una parte de la imagen!</translation>
    </message>
    <message>
        <source>Can&apos;t load the top image!</source>
        <translation>¡No se puede cargar la imagen superior!</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Set Images</source>
        <translation>Fijar imágenes</translation>
    </message>
    <message>
        <source>Save as New Preset</source>
        <translation>Guardar como nuevo</translation>
    </message>
    <message>
        <source>Delete the Selected</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Box Size</source>
        <translation>Tamaño de la caja</translation>
    </message>
    <message>
        <source>Total Height</source>
        <translation>Altura total</translation>
    </message>
    <message>
        <source>Left Percentage</source>
        <translation>Porcentaje izq.</translation>
    </message>
    <message>
        <source>Right Percentage</source>
        <translation>Porcentaje der.</translation>
    </message>
    <message>
        <source>Save Pakuma Image</source>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>Left Width</source>
        <translation>Anch. izq.</translation>
    </message>
    <message>
        <source>Right Width</source>
        <translation>Anch. der.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preaj.</translation>
    </message>
    <message>
        <source>Use Shadow</source>
        <translation>Con sombra</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Áng.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intens.</translation>
    </message>
    <message>
        <source>Use Reflection</source>
        <translation>Con reflejo</translation>
    </message>
    <message>
        <source>Reflection</source>
        <translation>Reflejo</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>The saved presets; Apply sets the one chosen</source>
        <translation>Los preajustes guardados; Usar aplica el elegido</translation>
    </message>
    <message>
        <source>Save the current settings as a new preset</source>
        <translation>Guardar la configuración actual como nuevo preajuste</translation>
    </message>
    <message>
        <source>Delete the chosen preset</source>
        <translation>Eliminar el preajuste elegido</translation>
    </message>
    <message>
        <source>Set the sliders to the chosen preset</source>
        <translation>Ajustar los controles deslizantes al preajuste elegido</translation>
    </message>
    <message>
        <source>Set the spine image</source>
        <translation>Fijar la imagen del lomo</translation>
    </message>
    <message>
        <source>Set the front cover image</source>
        <translation>Fijar la imagen de la portada</translation>
    </message>
    <message>
        <source>Spine image</source>
        <translation>Imagen del lomo</translation>
    </message>
    <message>
        <source>The spine image; drop an image here to set it</source>
        <translation>La imagen del lomo; suelte aquí una imagen para fijarla</translation>
    </message>
    <message>
        <source>Front cover image</source>
        <translation>Imagen de la portada</translation>
    </message>
    <message>
        <source>The front cover image; drop an image here to set it</source>
        <translation>La imagen de la portada; suelte aquí una imagen para fijarla</translation>
    </message>
    <message>
        <source>Save the box picture to a file</source>
        <translation>Guardar la imagen de la caja en un archivo</translation>
    </message>
    <message>
        <source>Draw the banded shadow left of the box</source>
        <translation>Dibujar la sombra en bandas a la izquierda de la caja</translation>
    </message>
    <message>
        <source>Draw the reflection below the box</source>
        <translation>Dibujar el reflejo debajo de la caja</translation>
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
        <translation>Guardar preajuste</translation>
    </message>
    <message>
        <source>Please input a name for the new preset:</source>
        <translation>Escriba el nombre del nuevo preajuste:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The name is duplicated!</source>
        <translation>¡Ese nombre ya existe!</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>the file is larger than 64 MiB, too large for a preset file</source>
        <translation>el archivo ocupa más de 64 MiB, demasiado para un archivo de preajustes</translation>
    </message>
    <message>
        <source>another program keeps the preset file locked</source>
        <translation>otro programa mantiene bloqueado el archivo de preajustes</translation>
    </message>
    <message>
        <source>the wait for the preset file was cancelled</source>
        <translation>se canceló la espera del archivo de preajustes</translation>
    </message>
    <message>
        <source>A preset name can&apos;t be empty!</source>
        <translation>¡El nombre de un preajuste no puede estar vacío!</translation>
    </message>
    <message>
        <source>A preset name can&apos;t contain &quot;]&quot;, &quot;=&quot; or a line break!</source>
        <translation>¡El nombre de un preajuste no puede contener &quot;]&quot;, &quot;=&quot; ni saltos de línea!</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>JPEG &amp;quality:</source>
        <translation>&amp;Calidad JPEG:</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>Calidad JPEG</translation>
    </message>
    <message>
        <source>JPEG quality from 0 to 100: higher keeps more detail in larger files</source>
        <translation>Calidad JPEG de 0 a 100: un valor más alto conserva más detalle en archivos más grandes</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Máxima</translation>
    </message>
    <message>
        <source>PNG &amp;compression:</source>
        <translation>Com&amp;presión PNG:</translation>
    </message>
    <message>
        <source>PNG compression</source>
        <translation>Compresión PNG</translation>
    </message>
    <message>
        <source>How hard a PNG is compressed: the pixels are the same; Best makes the smallest files and takes the longest</source>
        <translation>Cuánto se comprime un PNG: los píxeles no cambian; Máxima crea los archivos más pequeños y es la que más tarda</translation>
    </message>
</context>
<context>
    <name>SaveProblem</name>
    <message>
        <source>nothing has been rendered yet</source>
        <translation>aún no se ha generado nada</translation>
    </message>
    <message>
        <source>the box picture is empty or too large to save</source>
        <translation>la imagen de la caja está vacía o es demasiado grande para guardarla</translation>
    </message>
    <message>
        <source>the picture is too large to save</source>
        <translation>la imagen es demasiado grande para guardarla</translation>
    </message>
    <message>
        <source>not enough memory for a %1 × %2 picture</source>
        <translation>no hay memoria suficiente para una imagen de %1 × %2</translation>
    </message>
    <message>
        <source>standard output took only part of the picture</source>
        <translation>la salida estándar solo aceptó una parte de la imagen</translation>
    </message>
    <message>
        <source>no image format has this file name&apos;s extension</source>
        <translation>ningún formato de imagen usa la extensión de este nombre de archivo</translation>
    </message>
    <message>
        <source>there is no picture to write</source>
        <translation>no hay ninguna imagen que escribir</translation>
    </message>
    <message>
        <source>a WebP picture holds at most %1 pixels a side; this one is %2 x %3</source>
        <translation>una imagen WebP admite como máximo %1 píxeles por lado; esta mide %2 x %3</translation>
    </message>
    <message>
        <source>it is a FIFO, not a regular file</source>
        <translation>es un FIFO, no un archivo normal</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>es un dispositivo, no un archivo normal</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>the data could not be encoded</source>
        <translation>no se pudieron codificar los datos</translation>
    </message>
</context>
<context>
    <name>View3D</name>
    <message>
        <source>distance: the camera would be inside or beside this box; at least %1</source>
        <translation>distance: la cámara quedaría dentro o al lado de esta caja; como mínimo %1</translation>
    </message>
    <message>
        <source>%1 must be from %2 to %3, not %4</source>
        <translation>%1 debe estar entre %2 y %3, no %4</translation>
    </message>
    <message>
        <source>%1 must be a whole number, not %2</source>
        <translation>%1 debe ser un número entero, no %2</translation>
    </message>
    <message>
        <source>box: every side must be a positive number</source>
        <translation>box: todos los lados deben ser números positivos</translation>
    </message>
    <message>
        <source>box: the longest side may be at most %1 times the shortest</source>
        <translation>box: el lado más largo puede medir como máximo %1 veces el más corto</translation>
    </message>
</context>
<context>
    <name>View3DPanel</name>
    <message>
        <source>Top picture</source>
        <translation>Imagen superior</translation>
    </message>
    <message>
        <source>The top face&apos;s picture; without one the top carries on the front picture&apos;s top row</source>
        <translation>La imagen de la cara superior; sin ella, la cara superior prolonga la fila superior de la imagen de la portada</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vista 3D</translation>
    </message>
    <message>
        <source>Show the box as an object seen by a camera, turned and tilted, its top in sight; the far-edge percentages and face widths do not apply meanwhile</source>
        <translation>Mostrar la caja como un objeto visto por una cámara, girado e inclinado, con la cara superior a la vista; mientras tanto, no se aplican los porcentajes de los bordes lejanos ni los anchos de las caras</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Superior</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Set top picture</source>
        <translation>Fijar imagen superior</translation>
    </message>
    <message>
        <source>Choose the picture for the box&apos;s top face</source>
        <translation>Elegir la imagen de la cara superior de la caja</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Turn the box from its front face on (0°) to its spine face on (90°)</source>
        <translation>Girar la caja desde la cara frontal de frente (0°) hasta la cara del lomo de frente (90°)</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Inclinación</translation>
    </message>
    <message>
        <source>Raise the eye above the box&apos;s mid height (above 0° the top shows) or lower it</source>
        <translation>Subir el punto de vista por encima de la media altura de la caja (por encima de 0° se ve la cara superior) o bajarlo</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>How far the eye is from the box&apos;s centre, in box heights: nearer gives a steeper perspective</source>
        <translation>Distancia del punto de vista al centro de la caja, en alturas de la caja: más cerca da una perspectiva más pronunciada</translation>
    </message>
    <message>
        <source>Shading</source>
        <translation>Sombreado</translation>
    </message>
    <message>
        <source>How much a light from above, front left darkens or lightens the spine and the top</source>
        <translation>Cuánto oscurece o aclara el lomo y la cara superior una luz que llega desde arriba, por delante a la izquierda</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Can&apos;t save the image file!</source>
        <translation>¡No se puede guardar el archivo de imagen!</translation>
    </message>
    <message>
        <source>there is no box picture yet: set both images first</source>
        <translation>aún no hay imagen de la caja: fije primero ambas imágenes</translation>
    </message>
    <message>
        <source>All Files (%1) (*)</source>
        <translation>Todos los archivos (%1) (*)</translation>
    </message>
    <message>
        <source>Please set images first!</source>
        <translation>¡Fije primero las imágenes!</translation>
    </message>
    <message>
        <source>Can&apos;t support this file format. Please select a file with format of %1.</source>
        <translation>Este formato de archivo no es compatible. Seleccione un archivo en formato %1.</translation>
    </message>
    <message>
        <source>&amp;Live Preview</source>
        <translation>&amp;Vista previa en vivo</translation>
    </message>
    <message>
        <source>Redraw the box while a slider is dragged</source>
        <translation>Redibujar la caja mientras se arrastra un control deslizante</translation>
    </message>
    <message>
        <source>Live Preview skips redraws: each takes %1 ms</source>
        <translation>La vista previa en vivo omite redibujados: cada uno tarda %1 ms</translation>
    </message>
    <message>
        <source>Another program is using the preset file. Waiting for it...</source>
        <translation>Otro programa está usando el archivo de preajustes. Esperando a que lo libere...</translation>
    </message>
    <message>
        <source>Can&apos;t read the presets in %1:
%2</source>
        <translation>No se pueden leer los preajustes de %1:
%2</translation>
    </message>
    <message>
        <source>The preset %1 is no longer in the preset file!</source>
        <translation>¡El preajuste %1 ya no está en el archivo de preajustes!</translation>
    </message>
    <message>
        <source>Can&apos;t mark the preset %1 as current!
%2</source>
        <translation>¡No se puede marcar el preajuste %1 como actual!
%2</translation>
    </message>
    <message>
        <source>Preset &quot;default&quot; should not be deleted!</source>
        <translation>¡El preajuste &quot;default&quot; no se debe eliminar!</translation>
    </message>
    <message>
        <source>Can&apos;t delete the preset %1!
%2</source>
        <translation>¡No se puede eliminar el preajuste %1!
%2</translation>
    </message>
    <message>
        <source>The preset %1 is deleted!</source>
        <translation>¡Se ha eliminado el preajuste %1!</translation>
    </message>
    <message>
        <source>Can&apos;t save preset!
%1</source>
        <translation>¡No se puede guardar el preajuste!
%1</translation>
    </message>
    <message>
        <source>The name is duplicated!</source>
        <translation>¡Ese nombre ya existe!</translation>
    </message>
    <message>
        <source>Reading the face images...</source>
        <translation>Leyendo las imágenes de las caras...</translation>
    </message>
    <message>
        <source>&amp;Transparent Background</source>
        <translation>&amp;Fondo transparente</translation>
    </message>
    <message>
        <source>Save %1 pictures with a transparent background</source>
        <translation>Guardar las imágenes %1 con fondo transparente</translation>
    </message>
    <message>
        <source>True &amp;Perspective</source>
        <translation>&amp;Perspectiva real</translation>
    </message>
    <message>
        <source>Map each face&apos;s picture in perspective, its far half narrower than its near half</source>
        <translation>Proyectar la imagen de cada cara en perspectiva, con la mitad lejana más estrecha que la cercana</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vista 3D</translation>
    </message>
    <message>
        <source>Can&apos;t show the preset &quot;%1&quot; in 3D!
%2</source>
        <translation>¡No se puede mostrar el preajuste &quot;%1&quot; en 3D!
%2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Guardar	Ctrl+S</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Guardar el documento activo</translation>
    </message>
    <message>
        <source>Export &amp;Full Picture...</source>
        <translation>Exportar imagen &amp;completa...</translation>
    </message>
    <message>
        <source>Save the whole box picture, whatever the window&apos;s size</source>
        <translation>Guardar la imagen completa de la caja, sea cual sea el tamaño de la ventana</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Cerrar la aplicación; pregunta si se desean guardar los documentos</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Barra de estado</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Mostrar u ocultar la barra de estado</translation>
    </message>
    <message>
        <source>S&amp;mooth Edges</source>
        <translation>&amp;Suavizar bordes</translation>
    </message>
    <message>
        <source>Average the face images and smooth the box&apos;s slanted edges</source>
        <translation>Promediar las imágenes de las caras y suavizar los bordes inclinados de la caja</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About Pakuma...</source>
        <translation>&amp;Acerca de Pakuma...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Mostrar la información del programa, el número de versión y los derechos de autor</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Box picture</source>
        <translation>Imagen de la caja</translation>
    </message>
    <message>
        <source>The box picture as Save writes it; drop one or two images here to set the faces</source>
        <translation>La imagen de la caja tal como la escribe Guardar; suelte aquí una o dos imágenes para fijar las caras</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
