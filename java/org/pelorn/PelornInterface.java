package org.pelorn;

/**
 * Java entry to the Pelorn formatting library.
 *
 * <p>A host extends this class and declares an instance method
 * {@code void ErrorHandler(int errorNumber, String errorMessage)}; the library
 * calls it, on the calling thread and during the call, for every error of a
 * {@link #PelornMain} call (101, 102, 103, 110, 111 or 210). Without that method a
 * call prints "Cannot find java method ErrorHandler" and returns an empty
 * string.
 *
 * <p>The library is loaded when the class is initialised: from the file named
 * by the system property {@code pelorn.library.path} when it is set, otherwise
 * as "pelorn" from {@code java.library.path} (libpelorn.so on Linux).
 */
public class PelornInterface {
    static {
        String path = System.getProperty("pelorn.library.path");
        if (path != null && !path.isEmpty()) {
            System.load(path);
        } else {
            System.loadLibrary("pelorn");
        }
    }

    /**
     * Formats a source text with an options text.
     *
     * @return the formatted text, or an empty string when nothing could be
     *         formatted
     */
    public native String PelornMain(String sourceText, String optionsText);

    /** Returns the library's version text. */
    public static native String PelornGetVersion();
}
