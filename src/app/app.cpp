// front end seam
