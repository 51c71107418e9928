Orvo OV945GM support CD
