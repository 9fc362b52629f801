// An outside Java program compiled and run against the installed pelorn.jar.
public class Consumer extends org.pelorn.PelornInterface {
    private int errors;

    public void ErrorHandler(int errorNumber, String errorMessage) {
        errors++;
        System.err.println("error " + errorNumber + ": " + errorMessage);
    }

    public static void main(String[] args) {
        Consumer c = new Consumer();
        String out = c.PelornMain("int f() { return 0; }\n", "style=allman");
        if (!out.equals("int f()\n{\n    return 0;\n}\n") || c.errors != 0) {
            System.err.println("unexpected result: " + out);
            System.exit(1);
        }
        System.out.println("java consumer: " + PelornGetVersion());
    }
}
