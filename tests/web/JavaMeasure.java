// The Java host's text measurements, for the browser test that compares the page's with them:
// java -cp spectra-host.jar JavaMeasure.java SIZE TEXT... prints "width height" per text.
import org.spectra.host.UtilsJNIFunctions;

public class JavaMeasure {
    public static void main(String[] args) {
        float size = Float.parseFloat(args[0]);
        for (int i = 1; i < args.length; i++) {
            System.out.println(UtilsJNIFunctions.getTextRequiredWidth(args[i], size) + " "
                    + UtilsJNIFunctions.getTextRequiredHeight(args[i], size));
        }
    }
}
