import java.util.ArrayList;
import java.util.List;
import org.pelorn.PelornInterface;

// A Java host of the library: formats through the bridge and checks the
// results, the ErrorHandler calls and the version. Exits with 1 on the first
// failed check.
public class PelornHost {
    // A host with an ErrorHandler that records every call.
    static class Recorder extends PelornInterface {
        final List<String> errors = new ArrayList<>();
        Thread handlerThread;

        public void ErrorHandler(int errorNumber, String errorMessage) {
            errors.add(errorNumber + ":" + errorMessage);
            handlerThread = Thread.currentThread();
        }
    }

    // A host class without ErrorHandler.
    static class Silent extends PelornInterface {
    }

    // A host whose ErrorHandler throws.
    static class Thrower extends PelornInterface {
        public void ErrorHandler(int errorNumber, String errorMessage) {
            throw new IllegalStateException("handler " + errorNumber);
        }
    }

    static void check(boolean ok, String what) {
        if (!ok) {
            System.out.println("FAILED: " + what);
            System.exit(1);
        }
    }

    static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected [" + expected + "] got [" + actual + "]");
    }

    public static void main(String[] args) throws Exception {
        // Formatting with the default settings.
        Recorder host = new Recorder();
        checkEquals("int main()\n{\n    return 0;\n}\n",
                host.PelornMain("int main()\n{\nreturn 0;\n}\n", ""), "default formatting");
        checkEquals(0, host.errors.size(), "no errors for valid input");

        // A rejected option is reported once with 210; the valid one applies.
        host = new Recorder();
        checkEquals("int main()\n{\n    return 0;\n}\n",
                host.PelornMain("int main() {\nreturn 0;\n}\n", "style=allman bogus"), "formatting with a rejected option");
        checkEquals(1, host.errors.size(), "one report for rejected options");
        checkEquals("210:Invalid Pelorn options:\nbogus\n", host.errors.get(0), "rejected option report");
        check(host.handlerThread == Thread.currentThread(), "ErrorHandler runs on the calling thread");

        // A protected region keeps its lines; the lines after it are indented.
        host = new Recorder();
        checkEquals("void f()\n{\n// pelorn off\nint   a;\n// pelorn on\n    b;\n}\n",
                host.PelornMain("void f()\n{\n// pelorn off\nint   a;\n// pelorn on\nb;\n}\n", ""), "protected region");

        // Null texts reach the C entry point as null pointers.
        host = new Recorder();
        checkEquals("", host.PelornMain(null, ""), "null source text");
        checkEquals("101:No pointer to source input.", String.join("|", host.errors), "null source report");
        host = new Recorder();
        checkEquals("", host.PelornMain("x;\n", null), "null options text");
        checkEquals("102:No pointer to Pelorn options.", String.join("|", host.errors), "null options report");

        // Characters outside ASCII pass through unchanged, supplementary ones included.
        host = new Recorder();
        String text = "// Gr\u00f6\u00dfe \u4e2d\u6587 \ud83d\ude00\nx = \"\u00e9\ud83d\ude00\";\n";
        checkEquals(text, host.PelornMain(text, ""), "non-ASCII text");

        // Without ErrorHandler nothing is formatted; the bridge prints one line.
        checkEquals("", new Silent().PelornMain("int main()\n{\nreturn 0;\n}\n", ""), "host without ErrorHandler");

        // An exception thrown by ErrorHandler reaches the caller.
        boolean thrown = false;
        try {
            new Thrower().PelornMain("x;\n", "bogus");
        } catch (IllegalStateException e) {
            thrown = e.getMessage().equals("handler 210");
        }
        check(thrown, "exception from ErrorHandler reaches the caller");

        checkEquals("2.03", PelornInterface.PelornGetVersion(), "version");

        // Threads formatting at the same time each receive only their own errors.
        final int threads = 4;
        final int calls = 200;
        final List<String> failures = new ArrayList<>();
        Thread[] workers = new Thread[threads];
        for (int t = 0; t < threads; t++) {
            final int id = t;
            workers[t] = new Thread(() -> {
                Recorder own = new Recorder();
                String option = "bad" + id;
                for (int i = 0; i < calls; i++) {
                    String out = own.PelornMain("void f()\n{\nf();\n}\n", "-s2 " + option);
                    if (!out.equals("void f()\n{\n  f();\n}\n")) {
                        synchronized (failures) { failures.add("thread " + id + " output [" + out + "]"); }
                        return;
                    }
                }
                for (String e : own.errors) {
                    if (!e.equals("210:Invalid Pelorn options:\n" + option + "\n")) {
                        synchronized (failures) { failures.add("thread " + id + " got [" + e + "]"); }
                        return;
                    }
                }
                if (own.errors.size() != calls) {
                    synchronized (failures) { failures.add("thread " + id + " got " + own.errors.size() + " reports"); }
                }
            });
            workers[t].start();
        }
        for (Thread w : workers) {
            w.join();
        }
        check(failures.isEmpty(), "concurrent calls: " + failures);

        System.out.println("java host: all checks passed");
    }
}
